// A drop-down list's Click: an item chosen, by the user or set by the window,
// and the item already chosen picked again from the list.
#pragma once

#include <QComboBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "toolkit/ui/connect.h"

namespace invoicing {

// Runs `click` once for each choice in `box`: a change of its item (the
// user's or the window's), and a pick of the item already chosen.
inline void 选择时(QComboBox* box, QObject* context, const std::function<void()>& click) {
  auto changed = std::make_shared<bool>(false);
  on(box, qOverload<int>(&QComboBox::currentIndexChanged), context, [changed, click, context](int) {
    *changed = true;
    QTimer::singleShot(0, context, [changed] { *changed = false; });
    click();
  });
  on(box, &QComboBox::activated, context, [changed, click](int) {
    if (!*changed) click();
    *changed = false;
  });
}

}  // namespace invoicing
