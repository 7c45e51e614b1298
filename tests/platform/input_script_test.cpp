/*
 * Checks how text scripts become window messages. ParseInputScript or LoadInputScriptFile fills a
 * ScriptedInput, Everything plays it frame by frame into one list, and the tests compare that list
 * or look at the error text.
 */
#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "test_files.h"

namespace {

using namespace plat;

std::vector<WindowMessage> Everything(ScriptedInput& script)
{
    std::vector<WindowMessage> out;
    // TakeDue appends the messages due at each frame. The limit of 100 frames ends the loop even
    // if a script never reports itself finished, so test scripts must stay below frame 100.
    for (std::uint64_t frame = 0; frame < 100 && !script.Finished(); ++frame) script.TakeDue(frame, out);
    return out;
}

TEST(InputScriptText, EveryKindOfLineBecomesItsMessages)
{
    ScriptedInput script;
    std::string error;
    // The text mixes line endings, a comment, a blank line and frames out of order. The '#' after
    // "type" is a character to type, not the start of a comment.
    ASSERT_TRUE(ParseInputScript("# start\r\n"
                                 "2 key esc\r\n"
                                 "1 key 39\n"
                                 "3 key q\n"
                                 "3 key f2\n"
                                 "  \n"
                                 "4 char 37\n"
                                 "5 type a#\n"
                                 "9 click 10 20\n"
                                 "9 rclick 1 2\n"
                                 "12 move 3 4\n"
                                 "13 close\n"
                                 "close-after 0\n",
                                 script, error))
        << error;
    // Messages are ordered by frame, so the line for frame 1 comes first although it was written
    // second. Key names such as esc and q also yield a character, while 39 and f2 give a key alone
    // and '#' a character alone. The button releases follow both presses of frame 9, because a
    // click lets go one frame later.
    const std::vector<WindowMessage> expected = {
        WindowMessage::Key(vk::kRight),
        WindowMessage::Key(vk::kEscape),
        WindowMessage::Char(27),
        WindowMessage::Key('Q'),
        WindowMessage::Char('q'),
        WindowMessage::Key(vk::kF1 + 1),
        WindowMessage::Char(37),
        WindowMessage::Key('A'),
        WindowMessage::Char('a'),
        WindowMessage::Char('#'),
        WindowMessage::Mouse(MessageKind::MouseMove, 10, 20),
        WindowMessage::Mouse(MessageKind::LeftButtonDown, 10, 20),
        WindowMessage::Mouse(MessageKind::MouseMove, 1, 2),
        WindowMessage::Mouse(MessageKind::RightButtonDown, 1, 2),
        WindowMessage::Mouse(MessageKind::LeftButtonUp, 10, 20),
        WindowMessage::Mouse(MessageKind::RightButtonUp, 1, 2),
        WindowMessage::Mouse(MessageKind::MouseMove, 3, 4),
        WindowMessage::CloseRequest(),
        WindowMessage::CloseRequest(),  // close-after 0: right after the last event
    };
    EXPECT_EQ(Everything(script), expected);
}

TEST(InputScriptText, UnreadableLinesAreReportedWithTheirNumber)
{
    // One fault each: a frame that is no number, an unknown key, a character above 255, a missing
    // coordinate, a negative coordinate, an unknown command, a negative frame, and a missing count
    // and text.
    for (const char* bad : {"x key esc", "1 key nosuchkey", "1 char 300", "1 click 5", "1 move -1 3", "1 jump",
                            "-3 key esc", "close-after", "1 type"}) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(ParseInputScript(std::string("# ok\n") + bad, script, error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(InputScriptText, LoadsFromAFile)
{
    const std::string path = plat_test::WriteTestFile("scripts", "esc.txt", {'0', ' ', 'k', 'e', 'y', ' ', 'e', 's', 'c', '\n'});
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(LoadInputScriptFile(path, script, error)) << error;
    EXPECT_EQ(Everything(script).front(), WindowMessage::Key(vk::kEscape));
    EXPECT_FALSE(LoadInputScriptFile(path + ".missing", script, error));
}

} // namespace
