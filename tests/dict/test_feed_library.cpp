// The shipped feed library of the built dictionary: read with the SQLite API, mapped to the model's
// feed record by column name, checked for completeness and consistency, and run through the model
// feed by feed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc_fixtures.h"
#include "vktcalc.h"
#include "vktcalc_fields.h"

namespace {

struct LibraryFeedbank {
    int ID = 0, ParentID = 0, NumberFeeds = 0, FBIndex = 0, Custom = 0, Changed = 0, FeedChanged = 0;
    std::string FBType, Name;
    bool HasNull = false;
};

struct LibraryFeed {
    int ParentID = 0, rowID = 0, Changed = 0;
    std::string Name, MatchName, RefNumber;
    double Percent = 0;
    FeedValues Values{};
    std::vector<std::string> NullColumns;  // and columns that are missing altogether
};

// The library feedbanks and their feeds, with the template of a new feed (the first row, which the
// ration window's Insert copies) set apart: it is no library feedbank.
struct Library {
    LibraryFeedbank Template;
    std::vector<LibraryFeed> TemplateFeeds;
    std::vector<LibraryFeedbank> Feedbanks;
    std::vector<LibraryFeed> Feeds;
    std::string Error;
};

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return Lower(a) == Lower(b);
}

// The stored name's match key: trimmed, then every remaining blank removed.
std::string Squeeze(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out += c;
    return out;
}

class Query {
public:
    Query(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    ~Query() { sqlite3_finalize(stmt_); }
    bool Ok() const { return ok_; }
    bool Step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
    // Result columns by lower-case name.
    std::map<std::string, int> Columns() const {
        std::map<std::string, int> columns;
        for (int i = 0; i < sqlite3_column_count(stmt_); ++i)
            columns[Lower(sqlite3_column_name(stmt_, i))] = i;
        return columns;
    }
    bool IsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    double Real(int i) const { return sqlite3_column_double(stmt_, i); }
    int Int(int i) const { return sqlite3_column_int(stmt_, i); }
    std::string Text(int i) const {
        const unsigned char* t = sqlite3_column_text(stmt_, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

Library ReadLibrary() {
    Library lib;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(VKTDICT_PATH, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        lib.Error = std::string("cannot open ") + VKTDICT_PATH;
        sqlite3_close(db);
        return lib;
    }
    {
        Query q(db, "SELECT * FROM tblFeedsParent ORDER BY ID");
        if (!q.Ok()) lib.Error = "no table tblFeedsParent";
        while (q.Ok() && q.Step()) {
            auto c = q.Columns();
            LibraryFeedbank b;
            for (const char* col : {"ID", "ParentID", "FBType", "Name", "NumberFeeds", "FBIndex", "Custom",
                                    "Changed", "FeedChanged", "LastModified"})
                if (!c.count(Lower(col)) || q.IsNull(c[Lower(col)])) b.HasNull = true;
            if (b.HasNull) {
                lib.Feedbanks.push_back(b);
                continue;
            }
            b.ID = q.Int(c["id"]);
            b.ParentID = q.Int(c["parentid"]);
            b.FBType = q.Text(c["fbtype"]);
            b.Name = q.Text(c["name"]);
            b.NumberFeeds = q.Int(c["numberfeeds"]);
            b.FBIndex = q.Int(c["fbindex"]);
            b.Custom = q.Int(c["custom"]);
            b.Changed = q.Int(c["changed"]);
            b.FeedChanged = q.Int(c["feedchanged"]);
            lib.Feedbanks.push_back(b);
        }
    }
    {
        Query q(db, "SELECT * FROM tblFeeds ORDER BY ParentID, rowID");
        if (!q.Ok()) lib.Error = "no table tblFeeds";
        while (q.Ok() && q.Step()) {
            auto c = q.Columns();
            LibraryFeed f;
            auto present = [&](const char* col) {
                auto it = c.find(Lower(col));
                if (it == c.end() || q.IsNull(it->second)) {
                    f.NullColumns.push_back(col);
                    return -1;
                }
                return it->second;
            };
            if (int i = present("ParentID"); i >= 0) f.ParentID = q.Int(i);
            if (int i = present("rowID"); i >= 0) f.rowID = q.Int(i);
            if (int i = present("Name"); i >= 0) f.Name = q.Text(i);
            if (int i = present("MatchName"); i >= 0) f.MatchName = q.Text(i);
            if (int i = present("RefNumber"); i >= 0) f.RefNumber = q.Text(i);
            if (int i = present("Changed"); i >= 0) f.Changed = q.Int(i);
            if (int i = present("Percent"); i >= 0) f.Percent = q.Real(i);
            unsigned char* slots = reinterpret_cast<unsigned char*>(&f.Values);
            for (int e = 0; e < 134; ++e) {
                int i = present(FeedValuesFields[e].Name);
                if (i < 0) continue;
                if (FeedValuesFields[e].Type == VKTFieldType::Integer)
                    *reinterpret_cast<int32_t*>(slots + 4 * e) = q.Int(i);
                else
                    *reinterpret_cast<float*>(slots + 4 * e) = float(q.Real(i));
            }
            lib.Feeds.push_back(f);
        }
    }
    sqlite3_close(db);
    if (lib.Feedbanks.empty()) {
        lib.Error = "no feedbank at all";
        return lib;
    }
    lib.Template = lib.Feedbanks.front();
    lib.Feedbanks.erase(lib.Feedbanks.begin());
    for (auto f = lib.Feeds.begin(); f != lib.Feeds.end();) {
        if (f->ParentID == lib.Template.ID) {
            lib.TemplateFeeds.push_back(*f);
            f = lib.Feeds.erase(f);
        } else {
            ++f;
        }
    }
    return lib;
}

const Library& Shipped() {
    static const Library lib = ReadLibrary();
    return lib;
}

const LibraryFeedbank* FeedbankOf(const LibraryFeed& f) {
    for (const auto& b : Shipped().Feedbanks)
        if (b.ID == f.ParentID) return &b;
    return nullptr;
}

std::string Label(const LibraryFeed& f) {
    const LibraryFeedbank* b = FeedbankOf(f);
    return (b ? b->Name : std::string("?")) + " / " + f.Name;
}

TEST(ShippedFeedLibrary, HoldsCommonDairyFeedsInSeveralLibraryFeedbanks) {
    const Library& lib = Shipped();
    ASSERT_TRUE(lib.Error.empty()) << lib.Error;
    EXPECT_GE(lib.Feeds.size(), 40u);
    EXPECT_GE(lib.Feedbanks.size(), 5u);

    std::set<std::string> names;
    for (int k = 0; k < int(lib.Feedbanks.size()); ++k) {
        const LibraryFeedbank& b = lib.Feedbanks[k];
        SCOPED_TRACE(b.Name);
        ASSERT_FALSE(b.HasNull);
        EXPECT_EQ(b.FBType, "FB");
        EXPECT_EQ(b.ParentID, 0);
        // Entry 1 of Feedbanks is the template; the library follows from entry 2.
        EXPECT_EQ(b.FBIndex, k + 2);
        // Library feedbanks are not the user's own: the same-named feed updates never touch them.
        EXPECT_EQ(b.Custom, 7);
        EXPECT_EQ(b.Changed, 7);
        EXPECT_EQ(b.FeedChanged, 7);
        EXPECT_FALSE(b.Name.empty());
        EXPECT_LE(b.Name.size(), 50u);
        EXPECT_TRUE(names.insert(Lower(b.Name)).second) << "two feedbanks named " << b.Name;

        // The loader reads NumberFeeds rows in rowID order: they must be exactly 1..NumberFeeds.
        std::vector<int> rows;
        for (const auto& f : lib.Feeds)
            if (f.ParentID == b.ID) rows.push_back(f.rowID);
        EXPECT_GE(rows.size(), 3u);
        EXPECT_EQ(int(rows.size()), b.NumberFeeds);
        for (int i = 0; i < int(rows.size()); ++i) EXPECT_EQ(rows[i], i + 1);
    }
    for (const auto& f : lib.Feeds) EXPECT_NE(FeedbankOf(f), nullptr) << f.Name << " belongs to no feedbank";

    // The kinds of feed a dairy ration is built from.
    const char* kinds[] = {"corn silage",
                           "grass silage",
                           "alfalfa hay",
                           "alfalfa haylage",
                           "grass hay",
                           "straw",
                           "pasture",
                           "corn grain",
                           "barley",
                           "wheat grain",
                           "sorghum",
                           "high-moisture corn",
                           "steam-flaked corn",
                           "soybean meal, 44",
                           "soybean meal, 48",
                           "canola meal",
                           "cottonseed meal",
                           "whole cottonseed",
                           "distillers",
                           "corn gluten feed",
                           "corn gluten meal",
                           "brewers grains",
                           "blood meal",
                           "urea",
                           "beet pulp",
                           "soybean hulls",
                           "wheat middlings",
                           "citrus pulp",
                           "molasses",
                           "tallow",
                           "calcium salts",
                           "prilled",
                           "limestone",
                           "dicalcium phosphate",
                           "salt",
                           "sodium bicarbonate",
                           "magnesium oxide",
                           "trace mineral premix",
                           "vitamin"};
    for (const char* kind : kinds) {
        bool found = false;
        for (const auto& f : lib.Feeds) found = found || Lower(f.Name).find(kind) != std::string::npos;
        EXPECT_TRUE(found) << "no feed of the kind " << kind;
    }
}

TEST(ShippedFeedLibrary, EveryColumnTheLoaderReadsIsFilled) {
    const Library& lib = Shipped();
    ASSERT_TRUE(lib.Error.empty()) << lib.Error;
    ASSERT_FALSE(lib.Feeds.empty());
    for (const auto& f : lib.Feeds) {
        SCOPED_TRACE(Label(f));
        // A Null (or a missing column) stops the program's loader at that feed.
        EXPECT_TRUE(f.NullColumns.empty()) << "Null or missing: " << f.NullColumns.front();
        EXPECT_FALSE(f.Name.empty());
        EXPECT_LE(f.Name.size(), 60u);
        EXPECT_EQ(f.Name, f.Name.substr(f.Name.find_first_not_of(' ')));
        EXPECT_FALSE(f.RefNumber.empty());
        EXPECT_EQ(f.Changed, 7);
        EXPECT_EQ(f.Percent, 0);
    }
}

TEST(ShippedFeedLibrary, NamesAreUniqueWithinAFeedbankAndMatchNamesAreSqueezed) {
    const Library& lib = Shipped();
    ASSERT_FALSE(lib.Feeds.empty());
    std::map<int, std::set<std::string>> names, keys;
    for (const auto& f : lib.Feeds) {
        SCOPED_TRACE(Label(f));
        EXPECT_EQ(f.MatchName, Squeeze(f.Name.substr(0, 60)));
        EXPECT_EQ(f.MatchName.find(' '), std::string::npos);
        // Same-named feeds are found without regard to case.
        EXPECT_TRUE(names[f.ParentID].insert(Lower(f.Name)).second) << "name used twice";
        EXPECT_TRUE(keys[f.ParentID].insert(Lower(f.MatchName)).second) << "match name used twice";
    }
}

TEST(ShippedFeedLibrary, CompositionAddsUpInTheRecordsUnits) {
    const Library& lib = Shipped();
    ASSERT_FALSE(lib.Feeds.empty());
    for (const auto& lf : lib.Feeds) {
        SCOPED_TRACE(Label(lf));
        const FeedValues& f = lf.Values;
        const bool mineral = f.Ash >= 50;
        const bool premix = f.Zn >= 1000 || f.VitaminA >= 100;

        EXPECT_GT(f.DryMatter, 0);
        EXPECT_LE(f.DryMatter, 100);
        EXPECT_TRUE((f.Concentrate == 100 && f.Forage == 0) || (f.Concentrate == 0 && f.Forage == 100));
        EXPECT_LE(f.ADF, f.NDF);
        EXPECT_GE(f.peNDF, 0);
        EXPECT_LE(f.peNDF, 100);

        // Protein: NPN is part of the soluble protein; the insoluble protein nests (ADIP in NDIP) and
        // leaves room for the B2 fraction.
        EXPECT_GE(f.SP, 0);
        EXPECT_LE(f.NPN, 100);
        EXPECT_GE(f.ADIP, 0);
        EXPECT_LE(f.ADIP, f.NDIP);
        EXPECT_LE(f.SP + f.NDIP, 100.001);
        double aminoAcids = 0;
        for (float a : f.AA) aminoAcids += a;
        EXPECT_LT(aminoAcids, 100);
        if (f.CP >= 5 && f.CP <= 100) {
            EXPECT_GT(f.Met, 0);
            EXPECT_GT(f.Lys, 0);
        }

        // Carbohydrate: NFC by difference, corrected for the protein held in NDF, and its four fractions.
        const double ndip = f.NDIP * f.CP * 0.01;
        const double byDifference = 100 - (f.NDF + f.CP + f.EE + f.Ash - ndip);
        EXPECT_NEAR(f.NFC, std::max(0.0, byDifference), 0.001);
        if (f.CP <= 100) {
            EXPECT_GE(byDifference, -0.001) << "composition above 100 per cent";
        }
        const float cho[4] = {f.ChoA1, f.ChoA2, f.ChoB1, f.ChoB2};
        for (float x : cho) EXPECT_GE(x, 0);
        EXPECT_NEAR(cho[0] + cho[1] + cho[2] + cho[3], 100, 0.001);
        // Lignin in per cent of NDF: the unavailable and the protein-bound NDF fit into NDF.
        EXPECT_GE(f.Lignin, 0);
        EXPECT_GE(f.NDF - f.NDF * f.Lignin * 0.024 - ndip, -0.001);

        // Fat and fatty acids, with the fat split the program derives.
        EXPECT_LE(f.TFAdm, f.EE);
        EXPECT_NEAR(f.TFAee, f.EE > 0 ? f.TFAdm / f.EE * 100 : 0, 0.01);
        const double glycerol = f.TFAee >= 90 ? f.EE - f.TFAdm : 0.11 * f.TFAdm;
        EXPECT_NEAR(f.Glycerol, glycerol, 0.001);
        EXPECT_NEAR(f.Pigment, f.EE - f.TFAdm - glycerol, 0.001);
        double fattyAcids = 0;
        for (float x : f.FA) {
            EXPECT_GE(x, 0);
            fattyAcids += x;
        }
        EXPECT_NEAR(fattyAcids, 100, 0.001);
        EXPECT_TRUE(f.FatType == 1 || f.FatType == 2 || f.FatType == 3);

        // Minerals: macro per cent and trace mg per kg; vitamins A and D in thousand IU.
        for (int m = 0; m < kMinerals; ++m) {
            EXPECT_GE(f.Min[m], 0) << FeedValuesFields[66 + m].Name;
            EXPECT_GE(f.MinAvail[m], 0) << FeedValuesFields[80 + m].Name;
            EXPECT_LE(f.MinAvail[m], 1) << FeedValuesFields[80 + m].Name;
        }
        if (!mineral && !premix) {
            for (int m = 0; m < kMacroMinerals; ++m) EXPECT_LT(f.Min[m], 10) << FeedValuesFields[66 + m].Name;
            for (int m = kMacroMinerals; m < kMinerals; ++m)
                EXPECT_LT(f.Min[m], 3000) << FeedValuesFields[66 + m].Name;
            EXPECT_LT(f.VitaminA, 100);
            EXPECT_LT(f.VitaminD, 100);
        }
        if (f.VitaminA > 0 && premix) {
            EXPECT_GT(f.VitaminA, 100);
            EXPECT_LT(f.VitaminA, 100000);
        }

        // Every fraction the feed holds is degraded at some rate, digestibilities are per cent.
        const double nfcPart[4] = {f.ChoA1Rate, f.ChoA2Rate, f.ChoB1Rate, f.ChoB2Rate};
        for (int k = 0; k < 4; ++k)
            if (f.NFC > 0 && cho[k] > 0) {
                EXPECT_GT(nfcPart[k], 0) << "NFC fraction " << k;
            }
        if (f.NDF - f.NDF * f.Lignin * 0.024 - ndip > 0.01) {
            EXPECT_GT(f.ChoB3Rate, 0);
        }
        if (f.CP > 0 && f.SP * f.NPN > 0) {
            EXPECT_GT(f.ProARate, 0);
        }
        if (f.CP > 0 && f.SP * (100 - f.NPN) > 0) {
            EXPECT_GT(f.ProB1Rate, 0);
        }
        if (f.CP > 0 && 100 - f.SP - f.NDIP > 0.001) {
            EXPECT_GT(f.ProB2Rate, 0);
        }
        if (f.CP > 0 && f.NDIP > f.ADIP) {
            EXPECT_GT(f.ProB3Rate, 0);
        }
        if (f.TFAdm > 0) {
            EXPECT_GT(f.LipolysisRate, 0);
        }
        for (int e = 97; e <= 107; ++e)
            EXPECT_GE(VKTFieldValue(f, FeedValuesFields, e), 0) << FeedValuesFields[e].Name;
        for (int e = 108; e <= 119; ++e) {
            EXPECT_GE(VKTFieldValue(f, FeedValuesFields, e), 0) << FeedValuesFields[e].Name;
            EXPECT_LE(VKTFieldValue(f, FeedValuesFields, e), 100) << FeedValuesFields[e].Name;
        }
        for (int k = 0; k < kFattyAcids; ++k) {
            EXPECT_LE(f.DigRF[k], 100);
            EXPECT_LE(f.DigRN[k], 100);
            if (f.TFAdm > 0) {
                EXPECT_GT(f.DigRF[k], 0);
            }
            // The program keeps one lipolysis rate for all fatty acids.
            EXPECT_EQ(f.Lip[k], f.LipolysisRate);
        }

        // What the optimiser and the ration window take over from a library feed.
        EXPECT_GT(f.UnitPrice, 0);
        EXPECT_EQ(f.MinAmt, 0);
        EXPECT_GT(f.MaxAmt, f.MinAmt);
        EXPECT_EQ(f.Selected, 1);
        EXPECT_EQ(f.RelationType, 0);
        EXPECT_EQ(f.WeightFed, 0);
    }
}

// How a feed is fed, judged from its composition.
enum class FeedKind { Forage, Energy, ProteinSupplement, NonProteinNitrogen, Fat, Mineral, Premix };

FeedKind KindOf(const FeedValues& f) {
    if (f.CP > 100) return FeedKind::NonProteinNitrogen;
    if (f.Ash >= 50) return FeedKind::Mineral;
    if (f.EE >= 50) return FeedKind::Fat;
    if (f.Zn >= 1000 || f.VitaminA >= 100) return FeedKind::Premix;
    if (f.Forage > 0) return FeedKind::Forage;
    if (f.CP >= 30) return FeedKind::ProteinSupplement;
    return FeedKind::Energy;
}

// Dry matter fed, kg a day. The model's passage rates follow the day's dry matter, so a feed that
// makes up most of a ration is judged at a cow's usual daily intake; supplements at their own amounts.
double TypicalIntakeKgDM(FeedKind kind) {
    switch (kind) {
        case FeedKind::Forage:
        case FeedKind::Energy:
        case FeedKind::ProteinSupplement:
            return 20;
        case FeedKind::NonProteinNitrogen:
            return 0.2;
        case FeedKind::Fat:
            return 0.5;
        case FeedKind::Mineral:
            return 0.2;
        case FeedKind::Premix:
            return 0.1;
    }
    return 0;
}

struct Range {
    double Low, High;
};

// The lactating cow of the fixtures fed the feed alone.
fixtures::ModelRun RunAlone(const FeedValues& values) {
    fixtures::ModelRun run;
    FeedValues f = values;
    f.WeightFed = float(TypicalIntakeKgDM(KindOf(f)) / (f.DryMatter * 0.01));
    run.feeds = {f};
    run.Go();
    return run;
}

template <typename Record, std::size_t N>
void ExpectFinite(const Record& r, const VKTField (&fields)[N], const char* what) {
    const unsigned char* base = reinterpret_cast<const unsigned char*>(&r);
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].Type == VKTFieldType::Float) {
            EXPECT_TRUE(std::isfinite(*reinterpret_cast<const float*>(base + 4 * i)))
                << what << "." << fields[i].Name;
        }
    }
}

TEST(ShippedFeedLibrary, EachFeedAloneGivesFiniteResultsAndPlausibleProtein) {
    const Library& lib = Shipped();
    ASSERT_FALSE(lib.Feeds.empty());
    // Crude protein, g per kg of dry matter, by kind of feed.
    const std::map<FeedKind, Range> protein = {{FeedKind::Forage, {30, 300}},
                                               {FeedKind::Energy, {50, 350}},
                                               {FeedKind::ProteinSupplement, {280, 1000}},
                                               {FeedKind::NonProteinNitrogen, {2000, 3000}},
                                               {FeedKind::Fat, {0, 10}},
                                               {FeedKind::Mineral, {0, 10}},
                                               {FeedKind::Premix, {50, 250}}};
    for (const auto& lf : lib.Feeds) {
        SCOPED_TRACE(Label(lf));
        const FeedKind kind = KindOf(lf.Values);
        const fixtures::ModelRun run = RunAlone(lf.Values);
        const FeedResult& r = run.results[0];
        ExpectFinite(r, FeedResultFields, "FeedResult");
        ExpectFinite(run.diet, DietResultFields, "DietResult");

        const double kgDM = r.DryMatter * 0.001;
        EXPECT_NEAR(kgDM, TypicalIntakeKgDM(kind), 0.001 * TypicalIntakeKgDM(kind));
        const double cp = r.TotProt / kgDM;
        EXPECT_GE(cp, protein.at(kind).Low);
        EXPECT_LE(cp, protein.at(kind).High);
        // The protein fractions partition the crude protein without a negative share.
        const float parts[5] = {r.ProtA, r.ProtB1, r.ProtB2, r.ProtB3, r.ProtC};
        double sum = 0;
        for (float p : parts) {
            EXPECT_GE(p, -1e-3);
            sum += p;
        }
        EXPECT_NEAR(sum, r.TotProt, 1e-4 * std::max(1.0f, r.TotProt));
        EXPECT_GE(r.soluP, 0);
        EXPECT_LE(r.soluP * 1000, cp + 0.01);
        // Escaping protein in per cent of the feed's protein, once the rumen stages fill it.
        EXPECT_GE(r.undegProt, 0);
        EXPECT_LE(r.undegProt, 100.01);
    }
}

// Runs once the model's energy values are in place: energy and metabolisable protein per kg of dry
// matter by kind of feed.
TEST(ShippedFeedLibrary, EachFeedAloneGivesPlausibleEnergyAndMetabolizableProtein) {
    const Library& lib = Shipped();
    ASSERT_FALSE(lib.Feeds.empty());
    // NEl in MJ per kg of dry matter (lactation efficiency of the fixtures applied to ME).
    const std::map<FeedKind, Range> nel = {{FeedKind::Forage, {3.5, 7.5}},
                                           {FeedKind::Energy, {3.5, 9.5}},
                                           {FeedKind::ProteinSupplement, {5.0, 10.5}},
                                           {FeedKind::NonProteinNitrogen, {0, 0}},
                                           {FeedKind::Fat, {12, 30}},
                                           {FeedKind::Mineral, {0, 0}},
                                           {FeedKind::Premix, {0, 9}}};
    // Metabolisable protein, g per kg of dry matter.
    const std::map<FeedKind, Range> mp = {{FeedKind::Forage, {30, 200}},
                                          {FeedKind::Energy, {40, 250}},
                                          {FeedKind::ProteinSupplement, {60, 600}},
                                          {FeedKind::NonProteinNitrogen, {0, 2000}},
                                          {FeedKind::Fat, {0, 50}},
                                          {FeedKind::Mineral, {0, 10}},
                                          {FeedKind::Premix, {0, 250}}};
    for (const auto& lf : lib.Feeds) {
        SCOPED_TRACE(Label(lf));
        const FeedValues& f = lf.Values;
        const FeedKind kind = KindOf(f);
        const fixtures::ModelRun run = RunAlone(f);
        const FeedResult& r = run.results[0];
        const double kgDM = r.DryMatter * 0.001;

        Range nelRange = nel.at(kind);
        // Straw and other forages of poor quality sit below the usual range.
        if (kind == FeedKind::Forage && f.NDF >= 70) nelRange = {1.5, 5.5};
        EXPECT_GE(r.NElConc, nelRange.Low);
        EXPECT_LE(r.NElConc, nelRange.High);
        EXPECT_NEAR(r.NElConc, r.MEConc * run.params.LactationEnergyFactor * 0.01, 0.001);
        EXPECT_NEAR(r.Me, r.MEConc * kgDM, 0.01);
        if (kind == FeedKind::Mineral) {
            EXPECT_EQ(r.MEConc, 0);
        }
        const double mpDensity = r.MP / kgDM;
        EXPECT_GE(mpDensity, mp.at(kind).Low);
        EXPECT_LE(mpDensity, mp.at(kind).High);
        if (f.CP >= 5 && f.CP <= 100 && f.SP <= 80) {
            // Some of a feed's insoluble protein escapes the rumen, some is degraded there.
            EXPECT_GT(r.undegProt, 5);
            EXPECT_LT(r.undegProt, 97);
        }
    }
}

// The first row is the template of a new feed, not a library feedbank: one empty feed that the ration
// window's Insert copies. Fed at any amount it changes nothing the model works out from dry matter.
TEST(ShippedFeedLibrary, TheTemplateOfANewFeedComesFirstAndIsEmpty) {
    const Library& lib = Shipped();
    ASSERT_TRUE(lib.Error.empty()) << lib.Error;
    const LibraryFeedbank& t = lib.Template;
    EXPECT_EQ(t.ID, 1);
    EXPECT_EQ(t.FBIndex, 1);
    EXPECT_EQ(t.FBType, "FB");
    EXPECT_EQ(t.ParentID, 0);
    // Not the user's own: no save question, no synchronisation, no same-named feed updates.
    EXPECT_EQ(t.Custom, 7);
    EXPECT_EQ(t.Changed, 7);
    EXPECT_EQ(t.NumberFeeds, 1);
    ASSERT_EQ(lib.TemplateFeeds.size(), 1u);
    const LibraryFeed& feed = lib.TemplateFeeds.front();
    EXPECT_EQ(feed.rowID, 1);
    EXPECT_EQ(feed.Name, "New Feed");
    EXPECT_EQ(feed.MatchName, Squeeze(feed.Name));
    EXPECT_TRUE(feed.NullColumns.empty());
    for (const auto& b : lib.Feedbanks)
        EXPECT_FALSE(EqualsNoCase(b.Name, t.Name)) << "a library feedbank has the template's name";

    const FeedValues& f = feed.Values;
    EXPECT_EQ(f.WeightFed, 0);
    EXPECT_EQ(f.UnitPrice, 0);
    EXPECT_EQ(f.DryMatter, 0);
    for (float v : {f.CP, f.NDF, f.ADF, f.EE, f.Ash, f.TFAdm, f.VitaminA, f.VitaminD, f.VitaminE})
        EXPECT_EQ(v, 0);
    for (float v : f.Min) EXPECT_EQ(v, 0);
    // The optimiser leaves it out until the user sets its limits.
    EXPECT_EQ(f.MinAmt, 0);
    EXPECT_EQ(f.MaxAmt, 0);
    EXPECT_EQ(f.Selected, 0);
    // The derived values as the program derives them, and the usual kinetics for a composition to come.
    EXPECT_EQ(f.NFC, 100);
    EXPECT_EQ(f.ChoB2, 100);
    EXPECT_EQ(f.Other, 100);
    EXPECT_GT(f.ChoB1Rate, 0);
    EXPECT_GT(f.ChoB3Rate, 0);
    EXPECT_GT(f.ProB2Rate, 0);
    for (int k = 0; k < kFattyAcids; ++k) EXPECT_EQ(f.Lip[k], f.LipolysisRate);

    // Fed in a ration it brings nothing but its weight: no dry matter, protein, energy or mineral.
    fixtures::ModelRun without;
    without.Go();
    fixtures::ModelRun with;
    FeedValues added = f;
    added.WeightFed = 5;
    with.feeds.push_back(added);
    with.Go();
    ExpectFinite(with.diet, DietResultFields, "DietResult");
    const FeedResult& own = with.results.back();
    ExpectFinite(own, FeedResultFields, "FeedResult");
    EXPECT_EQ(own.DryMatter, 0);
    EXPECT_EQ(own.TotProt, 0);
    EXPECT_EQ(own.TotCarb, 0);
    EXPECT_EQ(own.Fat, 0);
    EXPECT_EQ(own.Me, 0);
    EXPECT_NEAR(own.MP, 0, 0.001);  // grams; what is left is rounding in the model's sums
    EXPECT_EQ(with.diet.SumOfDryMatter, without.diet.SumOfDryMatter);
    EXPECT_EQ(with.diet.SumOfTotProt, without.diet.SumOfTotProt);
    EXPECT_EQ(with.diet.SumOfME, without.diet.SumOfME);
    EXPECT_FLOAT_EQ(with.diet.SumOfWeightFed, without.diet.SumOfWeightFed + 5);
}

}  // namespace
