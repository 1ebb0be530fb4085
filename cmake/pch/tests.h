// The test framework and the standard headers most tests include, compiled
// once for every test executable (cmake/OrvPrecompiled.cmake).
#pragma once

#include "cmake/pch/std.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
