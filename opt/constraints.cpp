#include "constraints.h"

namespace vktopt {
namespace {

constexpr const char* kNames[kEntries] = {"DM intake", "ME", "MP", "NDF", "peNDF", "Forage", "NFC", "Starch",
                                          "Fat", "CP", "RDP", "Rumen N", "Phosphorus", "Methionine", "Lysine",
                                          // minerals in the model's order, then the vitamins
                                          "Ca", "P", "Mg", "K", "S", "Na", "Cl", "Fe", "Zn", "Cu", "Mn", "Se",
                                          "Co", "I", "Vitamin A", "Vitamin D", "Vitamin E"};

// With the fixed ratios, methionine and lysine are held at these shares of the diet's MP.
constexpr double kMethionineShareOfMP = 0.025;
constexpr double kLysineShareOfMP = 0.073;

// Metabolisable amino acid k, g: digested bacterial true protein, digested feed protein and
// mobilised tissue, as the model sets it against the requirement.
double MetabolisableAminoAcid(int k, const DietResult& diet, const UserParameters& params) {
    return double(params.TPComposition[k]) * diet.SumOfDigBTP + diet.SumofDigAA[k] + diet.SumOfTissueAA[k];
}

Measure MeasureNutrient(int k, const DietResult& diet, const UserParameters& params, int32_t ratio) {
    const double dm = diet.SumOfDryMatter;
    switch (k) {
        case 0:
            return {dm * 0.001, diet.PredictedDryMatter};
        case 1:
            return {diet.SumOfME, diet.TotMERqd};
        case 2:
            return {diet.SumOfMP, diet.TotMPRqd};
        case 3:
            return {diet.SumOfNDF, dm};
        case 4:
            return {diet.SumOfpeNDF, dm};
        case 5:
            return {double(diet.ForageInRation) * 0.01 * dm, dm};
        case 6:
            return {diet.SumOfTotCarbNFC, dm};
        case 7:
            return {diet.SumOfCarbB1, dm};
        case 8:
            return {diet.SumOfFat, dm};
        case 9:
            return {diet.SumOfTotProt, dm};
        case 10:
            return {diet.SumOfRumenDegradedProtein, diet.SumOfTotProt};
        // The bacteria's need is what the balance leaves of the nitrogen available to them.
        case 11:
            return {diet.BactNAvail, double(diet.BactNAvail) - diet.BactNBalance};
        case 12:
            return {diet.RationSumOfPAbs, diet.RqdP};
        case 13:
        case 14: {
            const int aa = k - 13;
            const double supply = MetabolisableAminoAcid(aa, diet, params);
            if (ratio == 1) return {supply, diet.RqdAA[aa]};
            return {supply, (aa == 0 ? kMethionineShareOfMP : kLysineShareOfMP) * diet.SumOfMP};
        }
        default:
            return {};
    }
}

Measure MeasureMineralVitamin(int k, const DietResult& diet) {
    if (k < kMinerals) return {diet.RationSumOfMinAbs[k], diet.RqdMin[k]};
    // Vitamin concentrations per kg of dry matter, times the kilograms eaten.
    const double dmKg = diet.SumOfDryMatter * 0.001;
    switch (k - kMinerals) {
        case 0:
            return {diet.RationSumOfVitA * dmKg, diet.RqdVitA};
        case 1:
            return {diet.RationSumOfVitD * dmKg, diet.RqdVitD};
        case 2:
            return {diet.RationSumOfVitE * dmKg, diet.RqdVitE};
        default:
            return {};
    }
}

}  // namespace

Measure MeasureEntry(int entry, const DietResult& diet, const UserParameters& params, int32_t ratio) {
    if (entry < kNutrientConstraints) return MeasureNutrient(entry, diet, params, ratio);
    return MeasureMineralVitamin(entry - kNutrientConstraints, diet);
}

ConstraintEntry& EntryOf(OptimizerSettings& settings, int entry) {
    if (entry < kNutrientConstraints) return settings.NLConstraints[entry];
    return settings.MVConstraints[entry - kNutrientConstraints];
}

std::string EntryLabel(int entry) {
    const bool nutrient = entry < kNutrientConstraints;
    const int number = nutrient ? entry + 1 : entry - kNutrientConstraints + 1;
    return std::string(nutrient ? "NL " : "MV ") + std::to_string(number) + " " + kNames[entry];
}

}  // namespace vktopt
