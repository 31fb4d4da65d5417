#pragma once

// Small POSIX helpers of the development cores: run a program with separate arguments, no shell.

#include <string>
#include <vector>

// Runs the program as a child that dies with us, forwards SIGTERM and SIGINT to it, and returns its exit code.
int runChild(const std::vector<std::string>& argv);
