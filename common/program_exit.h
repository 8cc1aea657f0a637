// Ending the program, as a few procedures do after their last message. The
// program sets the way it ends at start-up; tests set their own so that they
// go on running and can count the ends.
#pragma once

#include <functional>

// Sets how the program ends (nullptr: leave the event loop).
void 设置程序退出处理(std::function<void()> handler);

// Ends the program the way that was set.
void 退出程序();
