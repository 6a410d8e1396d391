// `orvella <command> ...`: the program without its window.
#pragma once

namespace orvella::cli {

// Carries out the command line and returns the process's exit code.
int runCommandLine(int argc, char** argv);

}  // namespace orvella::cli
