// Mouse cursors: the system's own, or loaded from standard Windows .cur files.
#pragma once

#include <string>

struct SDL_Cursor;

namespace plat {

enum class SystemCursorKind { Arrow, Wait, Crosshair };

// Owns one SDL cursor; an empty Cursor stands for the system's default arrow.
class Cursor {
public:
    Cursor() = default;
    ~Cursor();
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool IsNull() const { return cursor_ == nullptr; }
    SDL_Cursor* Native() const { return cursor_; }

    static Cursor System(SystemCursorKind kind);
    // A .cur (or .ico) file with its hot spot; an empty Cursor when the file
    // is missing or unreadable, or when video is not running.
    static Cursor FromFile(const std::string& path);

private:
    explicit Cursor(SDL_Cursor* cursor) : cursor_(cursor) {}
    SDL_Cursor* cursor_ = nullptr;
};

struct CursorHotSpot {
    int x = 0;
    int y = 0;
};
// The hot spot of the first image of a .cur file's directory; (0, 0) for an
// .ico file; false when the header is not a cursor or icon directory.
bool ReadCursorHotSpot(const std::string& path, CursorHotSpot& out);

} // namespace plat
