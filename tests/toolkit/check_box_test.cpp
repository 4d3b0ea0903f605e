/*
 * Checks how the check box translates between the numbers 0, 1 and 2 and the BST_ states of
 * Windows. The two table tests put a MessageIntercept in front of the box, to fake the state it
 * reports or to record what it is sent; the last test lets the real control answer. The fixture
 * makes a new box under the top window for each test.
 */
#include "check_box.h"
#include "message_intercept.h"
#include "toolkit_fixture.h"

class CheckBoxTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ASSERT_TRUE(box.Create(top, "Use <pre>"));
  }
  iCheckBox box;
};

TEST_F(CheckBoxTest, GetCheckReadsTheCheckedBitBeforeTheIndeterminateOne) {
  const struct {
    // States arrive mixed: BST_FOCUS | BST_PUSHED | BST_CHECKED is 8 + 4 + 1 = 13 and must still
    // read as 1, so comparing the whole value would not do.
    LRESULT state;
    int expected;
  } cases[] = {
      {BST_UNCHECKED, 0},
      {BST_CHECKED, 1},
      {BST_INDETERMINATE, 2},
      {BST_CHECKED | BST_INDETERMINATE, 1},
      {BST_FOCUS, 0},
      {BST_PUSHED, 0},
      {BST_FOCUS | BST_PUSHED | BST_CHECKED, 1},
      {BST_FOCUS | BST_INDETERMINATE, 2},
  };
  for (const auto& c : cases) {
    MessageIntercept state(box.window, BM_GETSTATE, c.state);
    EXPECT_EQ(box.GetCheck(), c.expected) << "state " << c.state;
  }
}

TEST_F(CheckBoxTest, SetCheckSendsOnlyTheThreeStates) {
  const struct {
    int state;
    // An empty list means that no message at all may go out for that state.
    std::vector<WPARAM> sent;
  } cases[] = {
      {0, {BST_UNCHECKED}}, {1, {BST_CHECKED}}, {2, {BST_INDETERMINATE}}, {3, {}}, {-1, {}},
  };
  for (const auto& c : cases) {
    MessageIntercept setCheck(box.window, BM_SETCHECK, 0);
    box.SetCheck(c.state);
    EXPECT_EQ(setCheck.wParams, c.sent) << "state " << c.state;
  }
}

// The box is an automatic one: a click toggles it without help from the window procedure.
TEST_F(CheckBoxTest, ChecksAndUnchecksTheRealBox) {
  EXPECT_EQ(box.GetCheck(), 0);
  box.SetCheck(1);
  EXPECT_EQ(box.GetCheck(), 1);
  box.SetCheck(3);
  EXPECT_EQ(box.GetCheck(), 1) << "an unknown state changed the box";
  box.Send(BM_CLICK, 0, 0);
  EXPECT_EQ(box.GetCheck(), 0);
  box.Send(BM_CLICK, 0, 0);
  EXPECT_EQ(box.GetCheck(), 1);
  box.SetCheck(0);
  EXPECT_EQ(box.GetCheck(), 0);
  EXPECT_EQ(box.GetText(), "Use <pre>");
}
