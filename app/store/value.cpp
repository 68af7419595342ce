/*
 * Converts a stored value (null, whole number, real or text) to the C++ type a caller asks for,
 * and compares two values. AsDouble is the common path: the other numeric conversions go through
 * it unless the value is already an integer, and number texts are parsed there. Null, a text that
 * is no number and a result outside the target's range end in a RunTimeError instead of a
 * substitute value.
 */
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text.h"
#include "store/recordset.h"

namespace store {

namespace {

[[noreturn]] void InvalidUseOfNull() {
    throw RunTimeError(errInvalidUseOfNull);
}
[[noreturn]] void TypeMismatch() {
    throw RunTimeError(errTypeMismatch, "Type mismatch");
}
[[noreturn]] void Overflow() {
    throw RunTimeError(errOverflow, "Overflow");
}

// The whole trimmed text must be one finite number: "12" passes, "12 kg" fails because parsing
// stops before the end. std::from_chars does not take a leading plus sign, so one is skipped
// first.
bool ParseNumber(std::string_view text, double& out) {
    const std::string trimmed = TrimBlanks(text);
    if (trimmed.empty()) return false;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out);
}

// Rounds to a whole number with halves going to the even neighbour.
double RoundHalfEven(double v) {
    // floor also works below zero: -2.5 gives lower -3 and diff 0.5; -3 is odd, so the result is
    // -2. Likewise 2.5 gives 2 and 3.5 gives 4.
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// A whole number of a real: rounded, halves to the even neighbour; not a number has none.
double WholeNumber(double v) {
    if (std::isnan(v)) throw RunTimeError(errConversion, "Data type conversion error: not a number.");
    return RoundHalfEven(v);
}

}  // namespace

std::string Value::AsText() const {
    switch (type_) {
        case Type::Null:
            // No break is needed, as the call does not return.
            InvalidUseOfNull();
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.15g", real_);
            return buffer;
        }
        case Type::Text:
            return text_;
    }
    return "";
}

double Value::AsDouble() const {
    switch (type_) {
        case Type::Null:
            InvalidUseOfNull();
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Real:
            return real_;
        case Type::Text: {
            double v = 0;
            if (!ParseNumber(text_, v)) TypeMismatch();
            return v;
        }
    }
    return 0;
}

float Value::AsSingle() const {
    const double v = AsDouble();
    if (std::fabs(v) > FLT_MAX) Overflow();
    return static_cast<float>(v);
}

int32_t Value::AsLong() const {
    if (type_ == Type::Integer) {
        if (integer_ < INT32_MIN || integer_ > INT32_MAX) Overflow();
        return static_cast<int32_t>(integer_);
    }
    // Rounding comes before the range check, so 2147483647.4 still fits.
    const double v = WholeNumber(AsDouble());
    if (v < INT32_MIN || v > INT32_MAX) Overflow();
    return static_cast<int32_t>(v);
}

long long Value::AsInt64() const {
    if (type_ == Type::Integer) return integer_;
    const double v = WholeNumber(AsDouble());
    // The bounds lie a little inside the 64-bit limits because a double cannot hold the largest
    // value exactly, and casting a double that is out of range is undefined.
    if (v < -9.2e18 || v > 9.2e18) Overflow();
    return static_cast<long long>(v);
}

int16_t Value::AsInteger() const {
    const int32_t v = AsLong();
    if (v < INT16_MIN || v > INT16_MAX) Overflow();
    return static_cast<int16_t>(v);
}

bool Value::AsBoolean() const {
    // Other texts must parse as numbers: "0" is false, "2" is true, "yes" raises a type mismatch.
    if (type_ == Type::Text) {
        if (EqualNoCase(TrimBlanks(text_), "True")) return true;
        if (EqualNoCase(TrimBlanks(text_), "False")) return false;
    }
    return AsDouble() != 0;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place, so integer 1 and real 1.0 are unequal.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Integer:
            return integer_ == other.integer_;
        case Type::Real:
            return real_ == other.real_;
        case Type::Text:
            return text_ == other.text_;
    }
    return false;
}

}  // namespace store
