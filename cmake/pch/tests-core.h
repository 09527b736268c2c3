// Precompiled for the core's tests.
#pragma once
#include "core.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
