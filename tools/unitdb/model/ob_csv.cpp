#include "tools/unitdb/model/ob_csv.h"

#include <filesystem>

#include "formats/file_io.h"

namespace unitdb {

namespace {

// Cells of one line; every cell is followed by a comma.
class CsvLine {
public:
    CsvLine& Number(long v)
    {
        text_ += std::to_string(v);
        text_ += ',';
        return *this;
    }
    CsvLine& Text(const std::string& s)
    {
        if (s.find_first_of(",\"\r\n") == std::string::npos) {
            text_ += s;
        } else {
            text_ += '"';
            for (char c : s) {
                if (c == '"') text_ += '"';
                text_ += c;
            }
            text_ += '"';
        }
        text_ += ',';
        return *this;
    }
    CsvLine& Dashes(int n)
    {
        for (int i = 0; i < n; ++i) text_ += "-,";
        return *this;
    }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// The first three cells of every data line.
CsvLine Lead(const ObDocument& doc, const ObNameTables& names, int entry)
{
    CsvLine line;
    line.Number(doc.currentNation).Text(NationName(names, doc.currentNation)).Number(entry);
    return line;
}

void EndLine(std::string& out, const CsvLine& line)
{
    out += line.str();
    out += "\r\n";
}

std::string WeaponNameOf(const OBRecord& r, int w)
{
    return (w >= 1 && w <= kLastWeapon) ? r.weapons[w].name : std::string();
}

std::string MemberDescription(const OBRecord& r, int m)
{
    if (m >= 1 && m <= kLastUnit) return "[" + r.units[m].name + "]";
    if (m >= 1001 && m <= 1000 + kLastFormation) return r.formations[m - 1000].name;
    return {};
}

const char* const kUnitTitles[] = {
    "Nation ID", "Nationality", "OB Slot No", "Name", "Nation", "Class ID", "Class", "Cost", "Size", "Crew",
    "Speed", "Swim Spd", "Move Class ID", "Move Class", "Radio%", "Survivability", "Lift Cap", "Load Cost",
    "1st Month Avail", "1st Year Avail", "Last Month Avail", "Last Year Avail", "Fire Control", "Stabiliser",
    "Vision", "Nr S/D", "Rate of Fire", "EW", "Range Finder", "Weapon 1", "Wpn 1 Name", "Wpn1 HE Rds",
    "Wpn1 AP Rds", "Wpn1 HEAT Rds", "Wpn1 SABOT Rds", "Wpn1 Sound", "Weapon 2", "Wpn 2 Name", "Wpn2 HE Rds",
    "Wpn2 AP Rds", "Wpn2 Sound", "Weapon 3", "Wpn 3 Name", "Wpn3 HE Rds", "Wpn3 AP Rds", "Wpn3 Sound",
    "Weapon 4", "Wpn 4 Name", "Wpn4 HE Rds", "Wpn4 AP Rds", "Wpn4 Sound", "Steel HF", "Steel HS", "Steel HR",
    "Steel TF", "Steel TS", "Steel TR", "Steel Top", "HEAT HF", "HEAT HS", "HEAT HR", "HEAT TF", "HEAT TS",
    "HEAT TR", "HEAT Top", "ERA HF", "ERA HS", "ERA HR", "ERA TF", "ERA TS", "ERA TR", "ERA Top", "Unit Sound",
    "Graphic (Icon) ID", "Picture (LBM) ID",
};
constexpr int kUnitCells = static_cast<int>(std::size(kUnitTitles));
static_assert(kUnitCells == 75);

const char* const kWeaponTitles[] = {
    "Nation ID", "Nationality", "OB Slot No", "Name", "Weapon Class", "Weapon Size", "Warhead Size", "HE Pen",
    "HE Kill", "AP Pen", "AP Kill", "Accuracy", "Range", "Sabot Range", "Sabot Pen", "HEAT Pen",
};

const char* const kFormationTitles[] = {
    "Nation ID", "Nationality", "OB Slot No", "Name", "Country", "Form Type", "FT Desc", "Buy Page", "BP Desc",
    "Avail From Mo", "Avail From Yr", "Avail To Mo", "Avail To Yr", "Exp Mod", "Mor Mod",
};

void UnitLine(std::string& out, const ObDocument& doc, const ObNameTables& names, int e)
{
    const OBRecord& r = doc.record;
    const OBUnit& u = r.units[e];
    CsvLine line = Lead(doc, names, e);
    if (u.name.empty()) {
        line.Text("XUNUSEDX").Dashes(kUnitCells - 4);
        return EndLine(out, line);
    }
    line.Text(u.name).Number(u.nation).Number(u.unitClass).Text(UnitClassName(names, u.unitClass));
    line.Number(u.cost).Number(u.size).Number(u.crew).Number(u.speed).Number(u.swimSpeed);
    line.Number(u.moveClass).Text(MoveClassName(u.moveClass)).Number(u.radio).Number(u.survivability);
    line.Number(u.liftCapacity).Number(u.loadCost).Number(u.firstMonth).Number(u.firstYear);
    line.Number(u.lastMonth).Number(u.lastYear).Number(u.fireControl).Number(u.stabiliser).Number(u.vision);
    line.Number(u.smokeDischargers).Number(u.rateOfFire).Number(u.ew).Number(u.rangeFinder);
    for (int s = 0; s < 4; ++s) {
        line.Number(u.weapons[s]).Text(WeaponNameOf(r, u.weapons[s]));
        line.Number(u.rounds[2 * s]).Number(u.rounds[2 * s + 1]);
        if (s == 0) line.Number(u.heatRounds).Number(u.sabotRounds);
        line.Number(u.weaponSounds[s]);
    }
    for (auto v : u.steelArmour) line.Number(v);
    for (auto v : u.heatArmour) line.Number(v);
    for (auto v : u.era) line.Number(v);
    line.Number(u.unitSound).Number(u.icon).Number(u.picture);
    EndLine(out, line);
}

bool WriteText(const std::string& path, const std::string& text, ObMessage* warning)
{
    if (fmt::WriteFileAtomic(path, text)) return true;
    if (warning) *warning = {"Warning", "Unable to open csv output file " + path};
    return false;
}

} // namespace

std::string UnitCsvText(const ObDocument& doc, const ObNameTables& names)
{
    std::string out;
    for (int i = 0; i < kUnitCells; ++i) {
        out += kUnitTitles[i];
        if (i + 1 < kUnitCells) out += ',';   // the one title without its comma
    }
    out += "\r\n";
    for (int e = 1; e <= kLastUnit; ++e) UnitLine(out, doc, names, e);
    return out;
}

std::string WeaponCsvText(const ObDocument& doc, const ObNameTables& names)
{
    CsvLine header;
    for (const char* t : kWeaponTitles) header.Text(t);
    std::string out;
    EndLine(out, header);
    for (int e = 1; e <= kLastWeapon; ++e) {
        const OBWeapon& w = doc.record.weapons[e];
        CsvLine line = Lead(doc, names, e);
        if (w.name.empty()) {
            line.Text("XUNUSEDX").Dashes(16);
        } else {
            line.Text(w.name).Number(w.weaponClass).Number(w.size).Number(w.warhead).Number(w.hePen);
            line.Number(w.heKill).Number(w.apPen).Number(w.apKill).Number(w.accuracy).Number(w.range);
            line.Number(w.sabotRange).Number(w.sabotPen).Number(w.heatPen);
        }
        EndLine(out, line);
    }
    return out;
}

std::string FormationCsvText(const ObDocument& doc, const ObNameTables& names)
{
    CsvLine header;
    for (const char* t : kFormationTitles) header.Text(t);
    for (int k = 1; k <= 9; ++k) header.Text("Subunit 0" + std::to_string(k)).Text("Description" + std::to_string(k));
    header.Text("Subunit 10").Text("Description");
    std::string out;
    EndLine(out, header);
    const OBRecord& r = doc.record;
    for (int e = 1; e <= kLastFormation; ++e) {
        const OBFormation& f = r.formations[e];
        CsvLine line = Lead(doc, names, e);
        if (f.name.empty()) {
            line.Text("XUNUSEDX").Dashes(30);
        } else {
            line.Text(f.name).Number(f.nation).Number(f.formationType).Text(FormationTypeName(f.formationType));
            line.Number(f.buyPage).Text(BuyPageName(f.buyPage)).Number(f.fromMonth).Number(f.fromYear);
            line.Number(f.toMonth).Number(f.toYear).Number(f.experienceMod).Number(f.moraleMod);
            for (std::uint16_t m : f.members) line.Number(m).Text(MemberDescription(r, m));
        }
        EndLine(out, line);
    }
    return out;
}

bool WriteUnitCsv(const ObDocument& doc, const ObNameTables& names, const std::string& path, ObMessage* warning)
{
    return WriteText(path, UnitCsvText(doc, names), warning);
}

bool WriteWeaponCsv(const ObDocument& doc, const ObNameTables& names, const std::string& path, ObMessage* warning)
{
    return WriteText(path, WeaponCsvText(doc, names), warning);
}

bool WriteFormationCsv(const ObDocument& doc, const ObNameTables& names, const std::string& path, ObMessage* warning)
{
    return WriteText(path, FormationCsvText(doc, names), warning);
}

std::string CsvFileStem(int nation)
{
    return (nation < 10 ? "obatDUMP0" : "obatDUMP") + std::to_string(nation);
}

std::vector<ObMessage> DumpObCsv(const ObDocument& doc, const ObNameTables& names, int nation,
                                 const std::string& folder)
{
    using Writer = bool (*)(const ObDocument&, const ObNameTables&, const std::string&, ObMessage*);
    const std::pair<const char*, Writer> files[] = {
        {"unit.csv", WriteUnitCsv}, {"wpns.csv", WriteWeaponCsv}, {"fmns.csv", WriteFormationCsv}};
    std::vector<ObMessage> warnings;
    for (const auto& [suffix, write] : files) {
        std::string path = (std::filesystem::path(folder) / (CsvFileStem(nation) + suffix)).string();
        ObMessage warning;
        if (!write(doc, names, path, &warning)) warnings.push_back(warning);
    }
    return warnings;
}

} // namespace unitdb
