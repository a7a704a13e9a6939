#pragma once

namespace platform {

// The command line: `brontavo` opens the window; `brontavo --headless --script FILE` plays a
// script; `brontavo --dump-tree` lists every object path with its components.
int RunApp(int argc, char** argv);

}  // namespace platform
