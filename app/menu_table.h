// The main menu: ten top-level menus and their entries, in order. Each
// control's name is the key of the menu rights (GroupPrivilege.FormName).
#pragma once

#include <vector>

#include "toolkit/ui/window_registry.h"

enum class MenuKind { Top, Entry, Separator };

struct MenuControlDef {
  MenuKind kind;
  const char* name;
  const char* caption;  // nullptr: the name is the caption
  const char* window;   // window opened, or nullptr
  OpenHow how;
  bool hidden;
};

const std::vector<MenuControlDef>& menuControls();
