// A record page as its controls' texts, filled and read by control name.
#pragma once

#include <string>

#include "tools/unitdb/model/paste_buffers.h"

namespace obtest {

struct FakePage {
    unitdb::PageTexts texts;
    void Apply(const unitdb::ControlTexts& set)
    {
        for (const auto& c : set) texts[c.control] = c.text;
    }
};

} // namespace obtest
