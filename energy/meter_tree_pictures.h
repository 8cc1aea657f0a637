// The pictures of the meter trees, numbered as each tree's picture list
// numbers them. Both trees draw 1 and 4 alike.
#pragma once

#include <QIcon>

namespace energy {

enum class 表具树 {
  登记,  // the meter register: 1 a sub-meter in use, 2 a master meter in use
         // (levels 1 and 2), 3 a stopped meter, 4 the root
  绑定,  // the meter binding: 1 a meter in use or an ended binding, 2 a unit,
         // 3 a meter not in use, 4 the root; contract nodes of the unit
         // selection use 1 and units 2
};

// Picture n (1 to 4; any other number gives the root's) of the tree.
QIcon 表具树图片(表具树 tree, int n);

}  // namespace energy
