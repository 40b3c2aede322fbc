// The import taken apart into sessions of its stages, and their growth with the package.
#pragma once

// Arguments as main's, the first of them the mode's own ("--stages").
int RunStages(int argc, char** argv);
