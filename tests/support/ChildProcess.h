#pragma once

#include <functional>
#include <string>

// Runs body in a forked child and gives back the text it returned, sent over a pipe. For tests
// that must change what only a whole process can (user id, resource limits) without touching
// the test runner. A child that does not end normally with status 0 fails the current test.
std::string textFromChild(const std::function<std::string()>& body);
