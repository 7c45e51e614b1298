/*
 * Writes one text page for each pair of nation number and formation. BuildFormationTexts reads the
 * order of battle and the texts by formation type, then gathers the formations each nation source
 * can use. FormationText joins name, type text, members and nation comment into a page, with
 * MemberLine naming the members. The formation maps hold pointers into the loaded sources, which
 * must outlive them.
 */
#include "starter/builder/formation_texts.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "formats/file_io.h"

#include "starter/builder/ob_sources.h"
#include "starter/builder/text_pages_builder.h"
#include "starter/builder/text_source.h"

namespace starter {

namespace {

// "% <type>" sections of formation_texts.txt; "#" lines are comments.
bool ReadKindTexts(const std::string& path, std::map<int, std::string>& texts, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(path, bytes, &error)) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // Text before the first heading is dropped, because the kind is still negative.
    int kind = -1;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '#') continue;
        if (line.rfind("% ", 0) == 0) {
            kind = std::atoi(line.c_str() + 2);
            continue;
        }
        // Appending means that a type with two sections gets both texts in file order; blank lines
        // are left out.
        if (kind >= 0 && !line.empty()) texts[kind] += line + "\n";
    }
    return true;
}

// A member without a role is a formation, looked up by number; otherwise the nation's role table
// names it. An empty result means the nation does not field that role, and the caller skips it. A
// count of 3 gives "3 x " before the name, a count of 1 no prefix.
std::string MemberLine(const ObMember& m, const ObNationSource& nation,
                       const std::map<int, const ObFormationSource*>& formations)
{
    std::string name;
    if (m.role.empty()) {
        const auto f = formations.find(m.formation);
        name = f != formations.end() ? f->second->name : "formation " + std::to_string(m.formation);
    } else {
        const auto r = nation.roles.find(m.role);
        if (r == nation.roles.end() || r->second == "-") return {};
        name = r->second;
    }
    return (m.count > 1 ? std::to_string(m.count) + " x " : std::string()) + name;
}

std::string FormationText(const ObFormationSource& f, const ObNationSource& nation,
                          const std::map<int, const ObFormationSource*>& formations,
                          const std::map<int, std::string>& kinds)
{
    std::string plain = f.name + "\n\n";
    const auto kind = kinds.find(f.type);
    if (kind != kinds.end()) plain += kind->second + "\n";
    // Collected apart from the page, so that a list with no fielded member can be told from a
    // filled one.
    std::string members;
    for (const ObMember& m : f.members) {
        const std::string line = MemberLine(m, nation, formations);
        if (!line.empty()) members += line + "\n";
    }
    if (!members.empty()) {
        plain += "Members:\n\n";
        // Each member on a line of its own.
        std::istringstream in(members);
        for (std::string line; std::getline(in, line);) plain += line + "\n\n";
    } else {
        plain += "This nation fields none of its members at present.\n";
    }
    if (!nation.comment.empty()) plain += "\n" + nation.comment + "\n";
    return PageText(plain);
}

} // namespace

bool BuildFormationTexts(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    ObSources sources;
    if (!ReadObSources(contentDir + "/ob", sources, error)) return false;
    std::map<int, std::string> kinds;
    if (!ReadKindTexts(contentDir + "/formation_texts.txt", kinds, error)) return false;
    for (const ObNationSource& nation : sources.nations) {
        std::map<int, const ObFormationSource*> formations;
        for (const ObFormationSource& f : sources.formations) formations[f.entry] = &f;
        // The nation's own formations come second and so replace shared ones with the same entry
        // number.
        for (const ObFormationSource& f : nation.formations) formations[f.entry] = &f;
        for (const int number : nation.nations) {
            for (const auto& [entry, f] : formations) {
                char name[64];
                // Both numbers are padded to at least three digits: nation 7 and entry 12 give
                // ft007012.txt.
                std::snprintf(name, sizeof name, "/game data/text/ft%.3d%.3d.txt", number, entry);
                if (!WriteGameFile(outDir + name, FormationText(*f, nation, formations, kinds), error)) return false;
            }
        }
    }
    return true;
}

} // namespace starter
