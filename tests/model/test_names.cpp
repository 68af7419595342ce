// The one check of a name every window and document takes: what a saved file cannot carry, and
// names that are blank, refused alike; every name trimmed alike.
#include <gtest/gtest.h>

#include "model/names.h"
#include "name_cases.h"

namespace {

TEST(Names, WhatNoDocumentCarriesAndBlankNamesAreRefused) {
    for (const fixtures::NameCase& c : fixtures::UnfitNames()) EXPECT_EQ(CheckName(c.name), c.fault) << c.what;
    const struct {
        const char* what;
        std::string name;
        NameFault fault;
    } more[] = {
        {"empty", "", NameFault::Blank},
        {"blanks", "   ", NameFault::Blank},
        {"no-break spaces and blanks", "\xC2\xA0 \xC2\xA0", NameFault::Blank},
        {"a lone tab", "\t", NameFault::Unstorable},
        {"DEL", "Hay\x7F", NameFault::Unstorable},
        {"a C1 control the code page keeps a byte for", "Hay \xC2\x81", NameFault::Unstorable},
        {"an overlong slash", "Hay \xC0\xAF", NameFault::Unstorable},
        {"a surrogate", "Hay \xED\xA0\x80", NameFault::Unstorable},
        {"a cut sequence at the end", "Hay \xE2\x82", NameFault::Unstorable},
        {"a plain name", "Corn silage, 35% DM", NameFault::None},
        {"letters of the code page", "Gr\xC3\xBCnfutter \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93 \xC5\x93", NameFault::None},
        {"a no-break space inside", "Corn\xC2\xA0silage", NameFault::None},
        {"a question mark", "Corn?", NameFault::None},
    };
    for (const auto& c : more) EXPECT_EQ(CheckName(c.name), c.fault) << c.what;
}

TEST(Names, WhiteSpaceAroundANameIsTrimmedAndInsideItKept) {
    EXPECT_EQ(TrimName(fixtures::kNameWithSpacesAround), fixtures::kNameTrimmed);
    EXPECT_EQ(TrimName("Corn "), "Corn");
    EXPECT_EQ(TrimName(" Corn"), "Corn");
    EXPECT_EQ(TrimName("\t Corn \xC2\xA0silage\r\n"), "Corn \xC2\xA0silage");
    EXPECT_EQ(TrimName("\xC2\xA0\xC2\xA0"), "");
    EXPECT_EQ(TrimName(""), "");
    // A lone C2 byte is no no-break space and stays.
    EXPECT_EQ(TrimName("Hay \xC2"), "Hay \xC2");
}

}  // namespace
