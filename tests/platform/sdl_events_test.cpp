/*
 * Checks how SDL events become window messages. The fixture's helpers push hand-made events onto
 * SDL's queue, layer.Pump translates what is queued, and the window procedure records each message
 * in seen for comparison. Events must be pushed before the pump that is to deliver them.
 */
#include <SDL.h>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/window_layer.h"

namespace {

using namespace plat;

struct SdlEvents : ::testing::Test {
    WindowLayer layer;
    std::vector<WindowMessage> seen;
    // Counts the calls of the exit callback given to Start.
    int exits = 0;
    void SetUp() override
    {
        ASSERT_TRUE(layer.Start("events", [this](int) { ++exits; }));
        ASSERT_TRUE(layer.CreateMainWindow(WindowDescription{}));
        layer.Pump();  // whatever the window's creation queued
        // Installed after the first pump, so seen starts empty. Returning false reports each
        // message as not handled, which leaves the layer's default action to run.
        layer.SetWindowProcedure([this](const WindowMessage& m) {
            seen.push_back(m);
            return false;
        });
    }
    // Pushes a key press alone. SDL reports typed text as a separate event, which Text supplies.
    // SDL_PushEvent copies the event, so a local one will do.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void Text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event is zeroed and the last byte is left out of the copy, so the text stays
        // terminated even when it is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e{};
        e.type = type;
        // Motion and button events use different members of the SDL_Event union; for motion the
        // button argument is ignored.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlEvents, KeysBecomeVirtualKeysAndCharacters)
{
    Key(SDLK_RIGHT);
    Key(SDLK_a);
    Text("a");
    Key(SDLK_ESCAPE);
    Key(SDLK_F3);
    // A letter's character normally comes from the text event, but Ctrl+C and Esc have none here.
    // The layer must make their characters from the key: C is the third letter, so Ctrl+C gives 3.
    Key(SDLK_c, KMOD_LCTRL);
    // C3 A9 decodes to 233, which fits a byte. The euro sign is 8364 and does not, so it yields no
    // message.
    Text("%\xC3\xA9\xE2\x82\xAC");  // '%', e acute (Latin-1 233), a euro sign (dropped)
    Key(SDLK_APPLICATION);            // no code: nothing
    layer.Pump();
    const std::vector<WindowMessage> expected = {
        WindowMessage::Key(vk::kRight), WindowMessage::Key('A'),  WindowMessage::Char('a'),
        WindowMessage::Key(vk::kEscape), WindowMessage::Char(27), WindowMessage::Key(vk::kF1 + 2),
        WindowMessage::Key('C'),        WindowMessage::Char(3),  WindowMessage::Char('%'),
        WindowMessage::Char(233),
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlEvents, MouseEventsCarryScreenPositionsKeptOnTheScreen)
{
    Mouse(SDL_MOUSEMOTION, 100, 200);
    Mouse(SDL_MOUSEBUTTONDOWN, 5, 6, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 7, 8, SDL_BUTTON_MIDDLE);
    Mouse(SDL_MOUSEBUTTONUP, 9, 10, SDL_BUTTON_LEFT);
    // 900 is cut to 639 and -4 to 0, the nearest position on the 640-wide screen.
    Mouse(SDL_MOUSEMOTION, 900, -4);
    layer.Pump();
    const std::vector<WindowMessage> expected = {
        WindowMessage::Mouse(MessageKind::MouseMove, 100, 200),
        WindowMessage::Mouse(MessageKind::RightButtonDown, 5, 6),
        WindowMessage::Mouse(MessageKind::MiddleButtonDown, 7, 8),
        WindowMessage::Mouse(MessageKind::LeftButtonUp, 9, 10),
        WindowMessage::Mouse(MessageKind::MouseMove, 639, 0),
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlEvents, QuitIsACloseRequestAndScriptsSilenceTheDevices)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    layer.Pump();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, MessageKind::Close);
    EXPECT_EQ(exits, 1);  // not handled: the layer's default ends the game

    ScriptedInput script;
    // Set for the current frame count, so it is due at the very next pump.
    script.Key(layer.FrameCount(), 'X');
    layer.SetScriptedInput(&script);
    // A real key press while a script is attached: it must leave no message, so seen grows by the
    // two scripted ones alone.
    Key(SDLK_q);
    layer.Pump();
    layer.SetScriptedInput(nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], WindowMessage::Key('X'));
    EXPECT_EQ(seen[2], WindowMessage::Char('x'));
}

} // namespace
