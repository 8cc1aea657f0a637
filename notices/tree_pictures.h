// The pictures of the notice windows' trees, by their place in the windows'
// picture list.
#pragma once

#include <QIcon>

namespace notices {

// 1 a building, 7 a contract or a charge item (a page), 8 a group (a green
// folder: running contracts, a charge category), 13 terminated contracts (a
// grey folder); any other place has no picture.
QIcon 通知树图片(int position);

}  // namespace notices
