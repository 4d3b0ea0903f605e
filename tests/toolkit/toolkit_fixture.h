// A hidden top-level window to hold the controls under test, and questions to ask Win32 about them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "top_window.h"

class ToolkitTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  iTopWindow top;
  // Frame recalculations the top-level window was asked for since SetUp.
  static int frameChanges;

 private:
  static LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

std::string ClassOf(HWND window);

// The window's rectangle in its parent's client coordinates, or on the screen for a top-level window.
RECT RectInParent(HWND window);
