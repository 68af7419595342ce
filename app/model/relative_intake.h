// The relative intake's rules without a window: the percent that a typed target gives in each basis,
// the present value of a basis, and scaling the whole ration by one factor so that an undo gives the
// amounts back exactly.
#pragma once

#include <optional>
#include <utility>
#include <vector>

// The three bases of the relative intake, named in the window by its texts "Fra1" to "Fra3".
enum class IntakeBasis {
    Percent,    // per cent of the present intake
    AsFed,      // the ration's total as fed
    DryMatter,  // the ration's total dry matter
    Other,      // any other text
};

// The percent that the typed value t asks for: t itself in the percent basis; t (converted from
// pounds unless the session is metric) over the present total of DietResult × 100 for the two
// totals, 0 when that total is 0; 100 for any other basis. In 4-byte floats, step by step.
float IntakePercentFor(IntakeBasis basis, float typed);

// The present value in the basis: the intake percent given; SumOfWeightFed; SumOfDryMatter ÷ 1000;
// the totals in pounds unless the session is metric. 0 for any other basis.
float IntakeBasisValue(IntakeBasis basis, float intakePercent);

// The amounts of the ration's feeds and of the ingredients of the ration's ingredient mixes.
struct RationAmounts {
    std::vector<float> Feeds;
    std::vector<std::pair<int, std::vector<float>>> Mixes;  // IngMixBanks index, its ingredients
    bool operator==(const RationAmounts&) const = default;
};
RationAmounts TakeRationAmounts();

// Multiplies every stored ration amount by the factor, and the ingredients of each feed's ingredient
// mix with it (ScaleMixIngredients). False, with every amount as it was, when an amount would no
// longer be a finite number.
bool MultiplyRationAmounts(double factor);

// What the apply and undo of the relative intake do to the amounts. The amounts before the first
// apply are kept, and each apply scales them by the product of everything applied so far, so an
// undo puts them back exactly. Once the amounts change otherwise between two steps (an amount typed,
// a feed inserted, a paste), that memory is dropped and the next steps scale what is there.
class IntakeScaling {
public:
    // Applies `percent`: factorBefore is the applied factor before it (0 when nothing is applied),
    // factorAfter the product after it. False, and nothing changed, when an amount would overflow.
    bool Apply(double percent, double factorBefore, double factorAfter);
    // Undoes everything applied (the product `factor`, 0 for nothing): the kept amounts when nothing
    // changed them since the last apply, else every amount divided by the factor.
    bool Undo(double factor);

private:
    std::optional<RationAmounts> before_, after_;
};
