// A record page as its controls' texts, filled and read by control name.
#pragma once

#include "tools/unitdb/model/paste_buffers.h"

#include <map>
#include <string>

namespace obtest {

struct FakePage {
    std::map<std::string, std::string> texts;
    void Apply(const unitdb::ControlTexts& set)
    {
        for (const auto& c : set) texts[c.control] = c.text;
    }
    unitdb::ControlTextReader Reader() const
    {
        return [this](std::string_view control) {
            auto it = texts.find(std::string(control));
            return it == texts.end() ? std::string() : it->second;
        };
    }
};

} // namespace obtest
