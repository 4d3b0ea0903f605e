/*
 * Checks the edit control on a real window: SetSel's start and count are compared with the start
 * and end that Windows reports, and the text must stay on one line.
 */
#include "edit.h"
#include "toolkit_fixture.h"

using EditTest = ToolkitTest;

TEST_F(EditTest, SetSelSelectsCountCharactersFromStart) {
  const struct {
    int start, count;
    // The end is exclusive and equals start plus count: 1 and 3 select positions 1 to 4, the
    // letters "bcd".
    DWORD selStart, selEnd;
  } cases[] = {
      {5, 1, 5, 6},  // the last character
      {0, 6, 0, 6},  // all of it
      {2, 0, 2, 2},  // only the caret
      {6, 0, 6, 6},  // the caret after the end
      {1, 3, 1, 4},
  };
  iEdit edit{};
  ASSERT_TRUE(edit.Create(top, "abcdef"));
  for (const auto& c : cases) {
    edit.SetSel(c.start, c.count);
    DWORD selStart = 0, selEnd = 0;
    edit.Send(EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    EXPECT_EQ(selStart, c.selStart) << c.start << "+" << c.count;
    EXPECT_EQ(selEnd, c.selEnd) << c.start << "+" << c.count;
  }
}

TEST_F(EditTest, HoldsOneLineOfTheCallersText) {
  iEdit edit{};
  ASSERT_TRUE(edit.Create(top, "C:\\Docs\\notes.txt"));
  EXPECT_EQ(edit.GetText(), "C:\\Docs\\notes.txt");
  EXPECT_EQ(edit.Send(EM_GETLINECOUNT, 0, 0), 1);
  // Even inserted text with a line break must leave the count at one, since the control is created
  // without ES_MULTILINE.
  edit.Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x\r\ny"));
  EXPECT_EQ(edit.Send(EM_GETLINECOUNT, 0, 0), 1);
}
