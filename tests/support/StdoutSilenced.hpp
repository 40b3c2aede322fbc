// Standard output sent nowhere for a while: the 3DS reader traces every chunk of every model.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// Standard output goes nowhere while it lives.
class StdoutSilenced {
public:
  StdoutSilenced() {
    std::fflush(stdout);
    saved = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  ~StdoutSilenced() {
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
  }
  StdoutSilenced(const StdoutSilenced&) = delete;
  StdoutSilenced& operator=(const StdoutSilenced&) = delete;

private:
  int saved = -1;
};
