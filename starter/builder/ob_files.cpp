/*
 * Turns the parsed text tables into one binary order-of-battle record per nation and saves each
 * through the unit database's document. For each nation a fresh builder gives units their entries,
 * writes weapons, then units, then formations. The order matters, because each step looks up what
 * the ones before it left in the builder's maps. Problems are thrown as BuildError, gain the
 * unit's or formation's place on the way up, and become a false return with a message at
 * BuildObRecord.
 */
#include "starter/builder/ob_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

namespace starter {

namespace fs = std::filesystem;
using unitdb::OBFormation;
using unitdb::OBRecord;
using unitdb::OBUnit;

namespace {

// Internal to this file: BuildObRecord catches it, so callers see only the bool and the error
// string.
struct BuildError {
    std::string what;
};

// Parses the whole text as a decimal number within lo..hi. The key is only used for the message.
int Number(const std::string& key, const std::string& text, int lo, int hi)
{
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and only the p
    // != end test rejects it.
    if (text.empty() || ec != std::errc() || p != end || v < lo || v > hi)
        throw BuildError{key + "=" + text + " is not a number " + std::to_string(lo) + ".." + std::to_string(hi)};
    return v;
}

// Fills a fixed array from a comma list that must give a value for each element. Elements before a
// bad value are already written when it throws.
template <std::size_t N> void Numbers(const std::string& key, const std::string& text, std::array<std::uint8_t, N>& out)
{
    std::istringstream in(text);
    std::size_t i = 0;
    for (std::string part; std::getline(in, part, ',');) {
        if (i == N) throw BuildError{key + " takes " + std::to_string(N) + " values"};
        out[i++] = static_cast<std::uint8_t>(Number(key, part, 0, 255));
    }
    if (i != N) throw BuildError{key + " takes " + std::to_string(N) + " values"};
}

// The settings a unit line may give, by key.
struct ByteKey {
    const char* key;
    // A pointer to member, so one loop in ApplySetting can set whichever field the key names. A
    // new byte setting needs only a new row in the table.
    std::uint8_t OBUnit::*field;
};
const ByteKey kByteKeys[] = {
    {"class", &OBUnit::unitClass}, {"crew", &OBUnit::crew}, {"size", &OBUnit::size},
    {"speed", &OBUnit::speed}, {"swim", &OBUnit::swimSpeed}, {"move", &OBUnit::moveClass},
    {"radio", &OBUnit::radio}, {"surv", &OBUnit::survivability}, {"lift", &OBUnit::liftCapacity},
    {"load", &OBUnit::loadCost}, {"fc", &OBUnit::fireControl}, {"stab", &OBUnit::stabiliser},
    {"vision", &OBUnit::vision}, {"smoke", &OBUnit::smokeDischargers}, {"rof", &OBUnit::rateOfFire},
    {"ew", &OBUnit::ew}, {"rf", &OBUnit::rangeFinder}, {"sound", &OBUnit::unitSound},
    {"sabot", &OBUnit::sabotRounds}, {"heatrds", &OBUnit::heatRounds},
};
struct WordKey {
    const char* key;
    std::uint16_t OBUnit::*field;
};
// Kept apart from the byte keys because the field's width sets the accepted range: 0..65535 here,
// 0..255 there.
const WordKey kWordKeys[] = {
    {"icon", &OBUnit::icon}, {"pic", &OBUnit::picture}, {"winter", &OBUnit::winterIcon}, {"desert", &OBUnit::desertIcon},
};

// Sets one field of the unit by key. A second call with the same key overwrites the first, which
// is what lets a unit's own settings replace those of its profile.
void ApplySetting(OBUnit& u, const std::string& key, const std::string& value)
{
    for (const ByteKey& k : kByteKeys)
        if (key == k.key) return void(u.*k.field = static_cast<std::uint8_t>(Number(key, value, 0, 255)));
    for (const WordKey& k : kWordKeys)
        if (key == k.key) return void(u.*k.field = static_cast<std::uint16_t>(Number(key, value, 0, 65535)));
    if (key == "armour") return Numbers(key, value, u.steelArmour);
    if (key == "heat") return Numbers(key, value, u.heatArmour);
    if (key == "era") return Numbers(key, value, u.era);
    if (key == "wsound") return Numbers(key, value, u.weaponSounds);
    // Reached only when neither table nor an array key matched, so a misspelt key stops the build
    // instead of being dropped.
    throw BuildError{"unknown setting \"" + key + "\""};
}

// Besides the length limit this keeps names non-empty, which weapons depend on: an empty name
// marks a free weapon entry in PutWeapon and WeaponEntry.
void CheckName(const std::string& name)
{
    if (name.empty() || name.size() > static_cast<std::size_t>(ob::kNameLength))
        throw BuildError{"name \"" + name + "\" must have 1 to 15 characters"};
}

// Builds the record of one nation. It keeps references to the sources and the record, which must
// outlive it, and its maps are never cleared, so each object serves a single Build.
class NationBuilder {
public:
    NationBuilder(const ObSources& s, const ObNationSource& t, int nation, OBRecord& r)
        : sources_(s), table_(t), nation_(nation), record_(r)
    {
    }

    void Build()
    {
        record_ = OBRecord{};
        record_.comment = table_.comment.substr(0, ob::kCommentLength);
        // Fixes the entry of each unit before anything refers to units by name.
        PlaceUnits();
        // Weapons with a fixed entry go in first, so the ones placed on demand by WeaponEntry
        // can't take their places. Weapons without one are written only if a unit carries them.
        for (const ObWeaponSource& w : sources_.weapons)
            if (w.entry != 0) PutWeapon(w, w.entry);
        for (const ObUnitSource& u : table_.units) BuildUnit(u);
        // Comes last because formations need the class spans that BuildUnit collects through
        // Cover.
        BuildFormations();
    }

private:
    // Entries given in the table first, then the others in order from entry 1.
    void PlaceUnits()
    {
        // The first pass reserves the given entries and rejects duplicates, so the second can fill
        // the gaps. With units A, B, C where only B asks for entry 1, A gets 2 and C gets 3.
        std::set<int> taken;
        for (const ObUnitSource& u : table_.units) {
            if (u.entry == 0) continue;
            if (u.entry < 1 || u.entry > unitdb::kLastUnit || !taken.insert(u.entry).second)
                throw BuildError{"unit \"" + u.name + "\": entry " + std::to_string(u.entry) + " is out of range or taken"};
        }
        int next = 1;
        for (const ObUnitSource& u : table_.units) {
            int e = u.entry;
            if (e == 0) {
                while (taken.count(next)) ++next;
                if (next > unitdb::kLastUnit) throw BuildError{"more than 999 unit types"};
                e = next;
                taken.insert(e);
            }
            // Roles and BuildUnit find units by name, so a name may stand for one entry only.
            if (!entryOfUnit_.emplace(u.name, e).second) throw BuildError{"unit \"" + u.name + "\" is listed twice"};
        }
    }

    // Returns the weapon's entry, and on first use by a unit writes the weapon into the next free
    // one.
    int WeaponEntry(const std::string& name)
    {
        if (auto it = weaponEntry_.find(name); it != weaponEntry_.end()) return it->second;
        auto w = std::find_if(sources_.weapons.begin(), sources_.weapons.end(),
                              [&](const ObWeaponSource& s) { return s.name == name; });
        if (w == sources_.weapons.end()) throw BuildError{"unknown weapon \"" + name + "\""};
        // nextWeapon_ only moves forward. It still points at the entry just filled when the next
        // new weapon comes, and this loop steps past it because its name is no longer empty.
        while (nextWeapon_ <= unitdb::kLastWeapon && !record_.weapons[static_cast<std::size_t>(nextWeapon_)].name.empty())
            ++nextWeapon_;
        if (nextWeapon_ > unitdb::kLastWeapon) throw BuildError{"more than 249 weapons"};
        PutWeapon(*w, nextWeapon_);
        return nextWeapon_;
    }

    void PutWeapon(const ObWeaponSource& w, int e)
    {
        CheckName(w.name);
        unitdb::OBWeapon& out = record_.weapons[static_cast<std::size_t>(e)];
        if (!out.name.empty()) throw BuildError{"weapon entry " + std::to_string(e) + " is taken twice"};
        out.name = w.name;
        // The order must match the order of the twelve values on a weapon line, as values[i] goes
        // to fields[i].
        std::uint8_t* fields[] = {&out.weaponClass, &out.size, &out.warhead, &out.hePen, &out.heKill, &out.apPen,
                                  &out.apKill, &out.accuracy, &out.range, &out.sabotRange, &out.sabotPen, &out.heatPen};
        for (int i = 0; i < 12; ++i) {
            if (w.values[i] < 0 || w.values[i] > 255) throw BuildError{"weapon \"" + w.name + "\": value out of 0..255"};
            *fields[i] = static_cast<std::uint8_t>(w.values[i]);
        }
        // Lets WeaponEntry find this weapon at once instead of placing it again.
        weaponEntry_[w.name] = e;
    }

    // Fills the unit's reserved entry and adds its service dates to the span of its class. Any
    // error is rethrown with the source line and unit name in front.
    void BuildUnit(const ObUnitSource& src)
    {
        try {
            CheckName(src.name);
            auto profile = sources_.profiles.find(src.profile);
            if (profile == sources_.profiles.end()) throw BuildError{"unknown profile \"" + src.profile + "\""};
            OBUnit& u = record_.units[entryOfUnit_.at(src.name)];
            u.name = src.name;
            u.nation = static_cast<std::uint8_t>(nation_);
            // Profile first, then the unit's own settings, so the unit's values win.
            for (const auto& [key, value] : profile->second) ApplySetting(u, key, value);
            for (const auto& [key, value] : src.settings) ApplySetting(u, key, value);
            // Dearer types would count as another nation's in the game's purchase.
            if (src.cost < 1 || src.cost > 999) throw BuildError{"cost must be 1..999"};
            u.cost = static_cast<std::uint16_t>(src.cost);
            u.firstYear = static_cast<std::uint8_t>(src.from.year);
            u.firstMonth = static_cast<std::uint8_t>(src.from.month);
            u.lastYear = static_cast<std::uint8_t>(src.to.year);
            u.lastMonth = static_cast<std::uint8_t>(src.to.month);
            if (src.to.Key() < src.from.Key()) throw BuildError{"leaves service before it enters"};
            if (src.weapons.size() > 4) throw BuildError{"at most 4 weapons"};
            for (std::size_t i = 0; i < src.weapons.size(); ++i) {
                const ObWeaponLoad& w = src.weapons[i];
                u.weapons[i] = static_cast<std::uint8_t>(WeaponEntry(w.weapon));
                if (w.he > 255 || w.ap > 255) throw BuildError{"rounds out of 0..255"};
                // Rounds lie in pairs, HE then AP: the third weapon (i = 2) uses rounds[4] and
                // rounds[5].
                u.rounds[2 * i] = static_cast<std::uint8_t>(w.he);
                u.rounds[2 * i + 1] = static_cast<std::uint8_t>(w.ap);
            }
            // Needs the final unitClass, so it runs after all settings are applied.
            Cover(u.unitClass, src.from, src.to);
        } catch (const BuildError& e) {
            throw BuildError{"line " + std::to_string(src.line) + ", unit \"" + src.name + "\": " + e.what};
        }
    }

    // The months in which some type of a class serves, as one span.
    void Cover(int unitClass, ObDate from, ObDate to)
    {
        // Gaps are not kept: types serving 1950-1960 and 1970-1980 give their class the span
        // 1950-1980.
        auto [it, fresh] = classSpan_.try_emplace(unitClass, std::pair{from.Key(), to.Key()});
        if (!fresh) {
            it->second.first = std::min(it->second.first, from.Key());
            it->second.second = std::max(it->second.second, to.Key());
        }
    }

    void BuildFormations()
    {
        // The shared formations go in first, so a nation's own formation with the same entry
        // replaces the shared one.
        for (const ObFormationSource& f : sources_.formations) templates_[f.entry] = &f;
        for (const ObFormationSource& f : table_.formations) templates_[f.entry] = &f;
        for (const auto& [entry, f] : templates_) {
            try {
                Formation(entry);
            } catch (const BuildError& e) {
                // Names the entry this loop started from, even if the error arose in a
                // sub-formation reached from it.
                throw BuildError{"formation " + std::to_string(entry) + " \"" + f->name + "\": " + e.what};
            }
        }
    }

    // The result kept for each formation entry. The dates are month counts, year * 12 + month - 1
    // with years since 1900, and present tells a parent whether it can list the formation.
    struct Built {
        bool present = false;
        int type = 0;
        int from = 0, to = 0;
    };

    // Builds formation entry e once; a formation without members is left out.
    const Built& Formation(int e)
    {
        // A sub-formation may have been built already through a parent with a lower entry.
        // References into std::map survive later insertions, so the returned one stays valid
        // during the recursion.
        if (auto it = built_.find(e); it != built_.end()) return it->second;
        auto t = templates_.find(e);
        if (t == templates_.end()) throw BuildError{"formation " + std::to_string(e) + " is not defined"};
        const ObFormationSource& src = *t->second;
        if (e < 1 || e > unitdb::kLastFormation) throw BuildError{"entry out of 1..999"};
        CheckName(src.name);
        // The placeholder has present = false, so a member that leads back here is skipped instead
        // of recursing without end.
        built_[e] = Built{};   // guards against a formation that lists itself
        Built b;
        b.type = src.type;
        b.from = 0;
        // Starts with the widest span, January 1900 to December 2020, which each member then
        // narrows.
        b.to = 120 * 12 + 11;
        std::vector<std::uint16_t> members;
        for (const ObMember& m : src.members) {
            int value = 0;
            std::pair<int, int> span;
            if (m.formation) {
                const Built& sub = Formation(m.formation);
                if (!sub.present) continue;
                CheckSubFormation(src.type, sub.type);
                // Units and formations share one number range: unit entries stay below 1000, and
                // formation 37 is stored as 1037.
                value = 1000 + m.formation;
                span = {sub.from, sub.to};
            } else {
                auto role = table_.roles.find(m.role);
                if (role == table_.roles.end()) throw BuildError{"role \"" + m.role + "\" is not given by " + table_.file};
                // A nation gives "-" for a role it has no unit for. The member is dropped, and its
                // dates don't narrow the span.
                if (role->second == "-") continue;
                auto unit = entryOfUnit_.find(role->second);
                if (unit == entryOfUnit_.end()) throw BuildError{"role \"" + m.role + "\" names no unit: " + role->second};
                value = unit->second;
                // Uses the span of the unit's whole class, not of this type, so the formation
                // lasts as long as some type of the class serves. The class is known because
                // BuildUnit ran for every unit.
                span = classSpan_.at(record_.units[value].unitClass);
            }
            b.from = std::max(b.from, span.first);
            b.to = std::min(b.to, span.second);
            members.insert(members.end(), static_cast<std::size_t>(m.count), static_cast<std::uint16_t>(value));
        }
        if (members.size() > static_cast<std::size_t>(ob::kMembersPerFormation)) throw BuildError{"more than 10 members"};
        if (src.type == 5 && members.size() > 1) throw BuildError{"a Bn HQ buys its first member only"};
        // Dates given in the source replace the computed span entirely.
        if (!src.autoDates) b.from = src.from.Key(), b.to = src.to.Key();
        if (members.empty()) return built_[e] = b;
        // Happens when member spans don't overlap: 1950-1960 with 1965-1975 leaves from at 1965
        // and to at 1960.
        if (b.from > b.to) throw BuildError{"its members never serve at one time"};
        b.present = true;

        OBFormation& out = record_.formations[e];
        out.name = src.name;
        out.nation = static_cast<std::uint8_t>(nation_);
        out.formationType = static_cast<std::uint8_t>(src.type);
        out.buyPage = static_cast<std::uint8_t>(src.page);
        // Undoes the month count: June 1962 is 62 * 12 + 5 = 749, and 749 / 12 = 62, 749 % 12 + 1
        // = 6.
        out.fromYear = static_cast<std::uint8_t>(b.from / 12), out.fromMonth = static_cast<std::uint8_t>(b.from % 12 + 1);
        out.toYear = static_cast<std::uint8_t>(b.to / 12), out.toMonth = static_cast<std::uint8_t>(b.to % 12 + 1);
        out.experienceMod = static_cast<std::int8_t>(src.experience);
        out.moraleMod = static_cast<std::int8_t>(src.morale);
        // The size was checked against kMembersPerFormation above, so the copy fits. Slots after
        // the last member keep the state of the fresh record.
        std::copy(members.begin(), members.end(), out.members.begin());
        return built_[e] = b;
    }

    // What the game's expansion takes as a sub-formation of each formation type.
    static void CheckSubFormation(int type, int subType)
    {
        // Type 2 takes subtypes up to 1, type 3 only 0, type 4 any; all other types take none.
        bool ok = (type == 2 && subType <= 1) || (type == 3 && subType == 0) || type == 4;
        if (!ok) throw BuildError{"a formation of type " + std::to_string(type) + " cannot list one of type " +
                                  std::to_string(subType)};
    }

    const ObSources& sources_;
    const ObNationSource& table_;
    int nation_;
    OBRecord& record_;
    std::map<std::string, int> entryOfUnit_;
    std::map<std::string, int> weaponEntry_;
    int nextWeapon_ = 1;
    std::map<int, std::pair<int, int>> classSpan_;
    std::map<int, const ObFormationSource*> templates_;
    std::map<int, Built> built_;
};

} // namespace

// On failure the record may be partly filled and should not be saved.
bool BuildObRecord(const ObSources& sources, const ObNationSource& table, int nation, OBRecord& record,
                   std::string& error)
{
    try {
        NationBuilder(sources, table, nation, record).Build();
        return true;
    } catch (const BuildError& e) {
        error = table.file + ": " + e.what;
        return false;
    }
}

bool BuildObFiles(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    ObSources sources;
    if (!ReadObSources((fs::path(contentDir) / "ob").string(), sources, error)) return false;
    fs::path folder = fs::path(outDir) / "game data" / "OObs";
    std::error_code ec;
    // An existing folder is no error here, so the build can be repeated into the same place.
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    auto doc = std::make_unique<unitdb::ObDocument>();
    for (const ObNationSource& table : sources.nations) {
        // A table may serve several nations; each gets its own record, built anew with its number.
        for (int nation : table.nations) {
            unitdb::NewObDocument(*doc, nation);
            // The first failure ends the run. Files saved for earlier nations stay on disk.
            if (!BuildObRecord(sources, table, nation, doc->record, error)) return false;
            unitdb::ObMessage message;
            if (unitdb::SaveOBRecord(*doc, nation, folder.string(), &message) != 0) {
                error = message.text;
                return false;
            }
        }
    }
    return true;
}

} // namespace starter
