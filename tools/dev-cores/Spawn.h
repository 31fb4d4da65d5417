#pragma once

// Small POSIX helpers of the development cores: run a program with separate arguments, no shell.

#include <string>
#include <vector>

struct Captured {
    int exitCode = -1;
    std::string output; // standard output and error, joined
};

// Runs the program to its end and returns what it printed.
Captured runCaptured(const std::vector<std::string>& argv);

// Runs the program as a child that dies with us, forwards SIGTERM and SIGINT to it, and returns its exit code.
int runChild(const std::vector<std::string>& argv);
