// The peak memory of one piece of work, for the benchmarks that bound it: run
// in a child process, whose peak resident size starts from the parent's, and
// given in MB beyond what the process held before it. Linux only (/proc).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A line of /proc/self/status, in kB ("VmRSS:", "VmHWM:").
inline long statusKilobytes(const char* key) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long value = 0;
  const size_t keyLength = std::strlen(key);
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, key, keyLength) == 0) value = std::atol(line + keyLength);
  }
  std::fclose(status);
  return value;
}

// -1 when the child could not be made or said nothing.
template <typename Work>
double peakMegabytes(Work work) {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    long before = statusKilobytes("VmRSS:");
    work();
    long grown = statusKilobytes("VmHWM:") - before;
    if (write(channel[1], &grown, sizeof grown) != sizeof grown) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  long grown = -1;
  if (read(channel[0], &grown, sizeof grown) != sizeof grown) grown = -1;
  close(channel[0]);
  waitpid(child, nullptr, 0);
  return static_cast<double>(grown) / 1024.0;
}
