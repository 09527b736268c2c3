// Precompiled for the widget tests.
#pragma once
#include "ui.h"
#include "tests-core.h"
