// The ration window's rules over the records, without a window: amounts as shown for the session's
// units and basis and back, what a rename and an amount typed in the ration grid change, the new feed
// that Insert adds, and the ingredients of an ingredient mix following the feed that stands for it.
#pragma once

#include <cstdint>
#include <string>

#include "model/records/records.h"

// Pounds in a kilogram and kilograms in a pound, as 4-byte floats: the second is its own constant,
// not 1 / 2.205 computed.
inline constexpr float kKgToLb = 2.205f;
inline constexpr float kLbToKg = 0.45351472f;

// A double as a 4-byte float; beyond the float's range the infinity of its sign (a cast would be
// undefined there).
float ToSingle(double value);

// The ration grid's room: 200 feed rows below the heading.
inline constexpr int kRationGridRows = kMaxFeeds + 1;

// The amount shown for a stored WeightFed (kilograms as fed per animal and day): in pounds unless the
// session is metric (Metric 6), then as dry matter (the feed's DryMatter per cent of it) unless the
// session shows amounts as fed (AsFed 6).
float ShownRationAmount(float weightFed, float dryMatter, const SessionInfo& session);
// The kilograms as fed to store for an amount typed in those units and on that basis; on the dry-matter
// basis 0 for a feed without dry matter. An infinity when the amount is too large for a float.
float StoredRationAmount(float typed, float dryMatter, const SessionInfo& session);

// A feed name as the ration grid shows it: its first 25 characters, trimmed.
std::string RationGridName(const std::string& name);

// The index in IngMixBanks of the first ingredient mix of the ration (ParentID the ration's ID) whose
// trimmed name equals the trimmed feed name, exactly or without regard to case; 0 for none.
int FindRationIngredientMix(const std::string& feedName, bool ignoreCase);

// Multiplies the amount of every ingredient of the ration's ingredient mix named exactly as ration
// feed `feed` (trimmed) by the factor; no other mix is touched, and nothing happens without one.
void ScaleMixIngredients(float factor, int feed);

// The name of ration feed `feed` becomes the trimmed name, and the ration's ingredient mix of its
// old name (any case) follows. An empty name, or one holding a control character, is refused with
// error 5 and changes nothing: the window refuses it with its own message before.
void RenameRationFeed(int feed, const std::string& name);

// An amount typed for ration feed `feed` in the session's units and basis: stored in kilograms as
// fed, the ration run through the model, and the ingredients of the feed's ingredient mix scaled by
// new ÷ old amount (not when the old amount was 0). True when the model run succeeded (a failed run
// has shown its own error).
bool SetRationAmount(int feed, float typed);

// Why a new feed cannot be added to the ration: it holds 200 feeds already, or there is no template
// to copy (Feedbanks holds no entry 1 with a feed).
enum class NewFeedRefusal { None, RationFull, NoTemplate };
NewFeedRefusal WhyNoNewRationFeed();

// Inserts a copy of the template's first feed (Feedbanks(1), feed 1: header and values) at the
// position (1 to NumberFeeds + 1; beyond becomes NumberFeeds + 1, which the caller sees), with
// amount 0, named `suppliedName` (the name the feed window gave that row, a control character in it
// as a blank) or, when that is empty,
// keeping the template's own name. The later feeds move down. The caller checks WhyNoNewRationFeed
// first; without a template this is error 9 and nothing changes.
void InsertTemplateFeed(int16_t& position, const std::string& suppliedName);
