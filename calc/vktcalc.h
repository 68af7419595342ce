// Public interface of VKTCalc, the nutrition model library.
//
// Records cross between the program and the library by address. Every element is four bytes,
// little-endian, element i at byte 4*i; floats are IEEE single precision. Masses are grams per
// animal per day unless a field says otherwise; composition in per cent; rates in per cent per hour.
//
// Groups of ten or fourteen elements are declared twice over the same storage: as an array for
// the stages' loops and as named elements for everyone who looks a value up by its column name.
// Group orders:
//   FA  C12_0 C14_0 C16_0 C16_1 C18_0 C18_1T C18_1C C18_2 C18_3 Other
//   AA  Met Lys Arg Thr Leu Ile Val His Phe Trp   (AAname: Methionine ... Tryptophan)
//   Min Ca P Mg K S Na Cl Fe Zn Cu Mn Se Co I
#pragma once

#include <cstddef>
#include <cstdint>

// A yes/no slot: the first two bytes hold -1 (yes) or 0 (no); the other two are undefined.
struct VKTFlag {
    // Test this against 0. Yes is stored as -1, so a comparison with 1 fails for a set flag, and
    // reading all four bytes as one integer would mix in the undefined half.
    int16_t Value;
    int16_t Unused;
};
// The flag has to fill one whole element so that element i stays at byte 4*i. In Animal,
// DefaultLWC is element 10, and LiveWeightChange follows as element 11 at byte 44.
static_assert(sizeof(VKTFlag) == 4);

// These counts serve as loop bounds. The records below spell out their own 10 and 14, so changing
// a constant here resizes no array and only makes loops run short or past the end.
inline constexpr int kFattyAcids = 10;
inline constexpr int kAminoAcids = 10;
// Also the split point in the optimizer's combined list of minerals and vitamins: indices 0 to 13
// are read from the mineral arrays, and 14, 15 and 16 become vitamins A, D and E.
inline constexpr int kMinerals = 14;
// Covers indices 0 to 6 of the Min order, Ca through Cl. The trace minerals start with Fe at index
// 7, so reordering the group would move minerals across this boundary.
inline constexpr int kMacroMinerals = 7;

// CalcSupply takes this record by non-const reference, while the later stages take it as const.
// Anything that must see the values as supplied by the caller has to read them before that stage.
struct Animal {
  int32_t BreedType;
  int32_t AnimalType;
  float CurrentAge;
  float FirstCalvingAge;
  float CalvingInterval;
  float CurrentWeight;
  float MatureWeight;
  float CalfBirthWeight;
  int32_t DaysPregnant;
  float FleshCondition;
  VKTFlag DefaultLWC;
  float LiveWeightChange;
  float MilkProduction;
  float MilkPrice;
  float Butterfat;
  int32_t LactationNumber;
  int32_t DaysInMilk;
  VKTFlag TrueProteinSwitch;
  float CrudeProtein;
  float TrueProtein;
  float AverageDailyGain;
};
// This checks the total size only: 21 elements of 4 bytes make 84. Swapping two fields still
// passes, yet every caller that addresses elements by position would then read the wrong value.
static_assert(sizeof(Animal) == 84, "Animal must be 21 four-byte elements");

struct Management {
  int32_t Ionophore;
  float DistanceWalkedFlat;
  int32_t Activity;
  int32_t TimeStanding;
  int32_t BodyPositionChanges;
  int32_t AddedFat;
  float DistanceWalkedSloped;
  int32_t PastureQuality;
};
static_assert(sizeof(Management) == 32, "Management must be 8 four-byte elements");

// Of the stages, only CalcRequirements and CalcMineralsAndVitamins receive this record, both as
// const. A change here therefore reaches the feed flows and rumen stages through neither argument
// nor side effect.
struct Environment {
  float CurrentTemperature;
  float PreviousTemperature;
  float CurrentHumidity;
  float PreviousHumidity;
  float MinNightTemp;
  float WindSpeed;
  float HoursInSunlight;
  VKTFlag StormExposure;
  float MudDepth;
  float HairDepth;
  int32_t HairCoat;
  int32_t Hide;
};
static_assert(sizeof(Environment) == 48, "Environment must be 12 four-byte elements");

// One parameter set is shared by nearly all stages. CalcSupply and CalcRequirements take it by
// non-const reference, so a stage between or after them may see other values than the caller
// passed in.
struct UserParameters {
  float FCBacteriaMaintRate;
  float NFCBacteriaMaintRate;
  float FCBacteriaMaxYield;
  float NFCBacteriaMaxYield;
  float BactTPRate;
  float PeptideUptakeRate;
  float BactNARate;
  float BactCarbRate;
  float BactFatRate;
  float CPBacteria;
  float BacteriaNucleicAcid;
  float BacteriaTrueProtein;
  float BacteriaCellWall;
  float CHBacteria;
  float FatBacteria;
  float AshBacteria;
  float AshIntDig;
  float SugarRate;
  float StarchRate;
  float NDFRate;
  float ProteinB1Rate;
  float ProteinB2Rate;
  float ProteinB3Rate;
  float PeptideRate;
  float FeedFatRate;
  float FecalProtein;
  float FecalFat;
  float FecalAsh;
  float ma;
  float ReservedCoefficient;
  float MaintProteinFactor;
  float MaintEnergyFactor;
  float LactationProteinFactor;
  float LactationEnergyFactor;
  float GrowthProteinFactor;
  float GrowthEnergyFactor;
  float PregnancyProteinFactor;
  float PregnancyEnergyFactor;
  float TDNFat;
  // The eight amino acid tables start here, after 39 single values, at byte 156. They hold 80
  // elements and CalcParameter closes the record, which gives 39 + 80 + 1 = 120.
  float TissueComposition[10];
  float MilkComposition[10];
  // Used as a share of one, not as a per cent: the optimizer multiplies it by the digested
  // bacterial protein with no division by 100. A value of 0.025 with 1000 g of protein gives 25 g
  // of amino acid.
  float TPComposition[10];
  float BCWPComposition[10];
  float MaintEffFactor[10];
  float GainEffFactor[10];
  float PregnancyEffFactor[10];
  float LactationEffFactor[10];
  float CalcParameter;
};
static_assert(sizeof(UserParameters) == 480, "UserParameters must be 120 four-byte elements");

// One record per feed, paired by index with the FeedResult array, so feeds[i] and results[i] must
// describe the same feed. GuardIntake and CalcSupply may write to it; the stages after them take
// it as const.
struct FeedValues {
  float WeightFed;
  float UnitPrice;
  float Concentrate;
  float Forage;
  float DryMatter;
  float ADF;
  float NDF;
  float peNDF;
  float CP;
  float SP;
  float NPN;
  float ADIP;
  float NDIP;
  float NFC;
  float ChoA1;
  float ChoA2;
  float ChoB1;
  float ChoB2;
  float Lignin;
  float Ash;
  // Both views share the same 40 bytes, so AA[7] and His are one value. This holds because ten
  // floats in a row have no padding and the names follow the array's order. Index 0 must stay
  // methionine and 1 lysine, since the optimizer selects those two by number. The unnamed struct
  // is a compiler extension that GCC and Clang accept.
  union {
    float AA[10];
    struct {
      float Met, Lys, Arg, Thr, Leu;
      float Ile, Val, His, Phe, Trp;
    };
  };
  float FatType;
  float EE;
  float TFAdm;
  float TFAee;
  float Glycerol;
  float Pigment;
  // FA, DigRF, DigRN and Lip all follow one order, so a single index k picks the same fatty acid
  // in each: 5 is C18_1T, 6 is C18_1C and 9 is Other. Reordering one group alone would silently
  // combine different acids.
  union {
    float FA[10];
    struct {
      float C12_0, C14_0, C16_0, C16_1, C18_0;
      float C18_1T, C18_1C, C18_2, C18_3, Other;
    };
  };
  union {
    float DigRF[10];
    struct {
      float DigRFC12_0, DigRFC14_0, DigRFC16_0, DigRFC16_1, DigRFC18_0;
      float DigRFC18_1T, DigRFC18_1C, DigRFC18_2, DigRFC18_3, DigRFOther;
    };
  };
  union {
    float DigRN[10];
    struct {
      float DigRNC12_0, DigRNC14_0, DigRNC16_0, DigRNC16_1, DigRNC18_0;
      float DigRNC18_1T, DigRNC18_1C, DigRNC18_2, DigRNC18_3, DigRNOther;
    };
  };
  union {
    float Min[14];
    struct {
      float Ca, P, Mg, K, S;
      float Na, Cl, Fe, Zn, Cu;
      float Mn, Se, Co, I;
    };
  };
  // MinAvail[k] belongs to Min[k]; index 8 is Zn in one and ZnAvail in the other.
  union {
    float MinAvail[14];
    struct {
      float CaAvail, PAvail, MgAvail, KAvail, SAvail;
      float NaAvail, ClAvail, FeAvail, ZnAvail, CuAvail;
      float MnAvail, SeAvail, CoAvail, IAvail;
    };
  };
  float VitaminA;
  float VitaminD;
  float VitaminE;
  float ChoA1Rate;
  float ChoA2Rate;
  float ChoB1Rate;
  float ChoB2Rate;
  float ChoB3Rate;
  float ProARate;
  float ProB1Rate;
  float ProB2Rate;
  float ProB3Rate;
  float LipolysisRate;
  float AdjFactor;
  float ChoA1Dig;
  float ChoA2Dig;
  float ChoB1Dig;
  float ChoB2Dig;
  float ChoB3Dig;
  float ChoCDig;
  float ProADig;
  float ProB1Dig;
  float ProB2Dig;
  float ProB3Dig;
  float ProCDig;
  float DigFat;
  float MinAmt;
  float MaxAmt;
  // This field and Selected are integers in a record that is otherwise float. Code that walks the
  // record as an array of 134 floats would misread their bits.
  int32_t RelationType;
  int32_t Selected;
  // This group sits at the very end, at element 124 (byte 496), apart from the other fatty acid
  // groups. Positions in the record therefore cannot be worked out from the group order alone.
  union {
    float Lip[10];
    struct {
      float LipC12_0, LipC14_0, LipC16_0, LipC16_1, LipC18_0;
      float LipC18_1T, LipC18_1C, LipC18_2, LipC18_3, LipOther;
    };
  };
};
static_assert(sizeof(FeedValues) == 536, "FeedValues must be 134 four-byte elements");

// The caller owns these records and must clear them before a run. Some stages skip a write when a
// divisor is 0, so whatever the field held before would remain as the result.
struct FeedResult {
  float DryMatter;
  float TotProt;
  float ProtA;
  float ProtB1;
  float ProtB2;
  float ProtB3;
  float ProtC;
  float TotCarb;
  float CarbB3;
  float CarbC;
  float TotCarbNFC;
  float TotCarbFC;
  float Fat;
  union {
    float DietFA[10];
    struct {
      float DietFAC12_0, DietFAC14_0, DietFAC16_0, DietFAC16_1, DietFAC18_0;
      float DietFAC18_1T, DietFAC18_1C, DietFAC18_2, DietFAC18_3, DietFAOther;
    };
  };
  float TotOrganic;
  float soluP;
  float YPrime;
  float ModAvailNDFRate;
  float RumenPassageRate;
  float RDPA;
  float RDPB1;
  float RDPB2;
  float RDPB3;
  float RDPep;
  float RumenDegradedProtein;
  float RDCA1;
  float RDCA2;
  float RDCB1;
  float RDCB2;
  float RDCB3;
  float RDCC;
  float undegProtB3;
  float BactGrowthFC;
  float BactGrowthNFC;
  float TotBactGrowth;
  float RFGlycerol;
  union {
    float DFA[10];
    struct {
      float DC12_0, DC14_0, DC16_0, DC16_1, DC18_0;
      float DC18_1T, DC18_1C, DC18_2, DC18_3, DOther;
    };
  };
  union {
    float RDFA[10];
    struct {
      float RDC12_0, RDC14_0, RDC16_0, RDC16_1, RDC18_0;
      float RDC18_1T, RDC18_1C, RDC18_2, RDC18_3, RDOther;
    };
  };
  float DeNovoFA;
  float REPA;
  float REPB1;
  float REPB2;
  float REPB3;
  float REPC;
  float REPep;
  float RETP;
  // The EscapeCho functions write a carbohydrate fraction only when its divisor is not 0, and
  // return the field as it then stands. With a cleared record a feed lacking the fraction yields
  // 0; with a reused one it would yield the previous run's value.
  float RECA1;
  float RECA2;
  float RECB1;
  float RECB2;
  float RECB3;
  float RECC;
  float REFat;
  union {
    float REFA[10];
    struct {
      float REC12_0, REC14_0, REC16_0, REC16_1, REC18_0;
      float REC18_1T, REC18_1C, REC18_2, REC18_3, REOther;
    };
  };
  float REGlycerol;
  float REPigment;
  float REAsh;
  union {
    float REAA[10];
    struct {
      float REMethionine, RELysine, REArginine, REThreonine, RELeucine;
      float REIsoleucine, REValine, REHistidine, REPhenylalanine, RETryptophan;
    };
  };
  float REBTP;
  float REBNA;
  float REBCW;
  float REBC;
  float REBFat;
  float REBAsh;
  float undegProt;
  float DigPA;
  float DigPB1;
  float DigPB2;
  float DigPB3;
  // CalcDigestedAminoAcids works from this value, so it must be final before that call. The mix
  // calculation relies on the same order when it reuses the DigFP of a finished run.
  float DigFP;
  float DigBTP;
  float DigBNA;
  float DigP;
  float DigCA1;
  float DigCA2;
  float DigCB1;
  float DigCB2;
  float DigCB3;
  float DigBC;
  float DigC;
  float DigFF;
  union {
    float DigFA[10];
    struct {
      float DigC12_0, DigC14_0, DigC16_0, DigC16_1, DigC18_0;
      float DigC18_1T, DigC18_1C, DigC18_2, DigC18_3, DigOther;
    };
  };
  float DigGlycerol;
  float DigPigment;
  float DigBF;
  union {
    float DigAA[10];
    struct {
      float DigMethionine, DigLysine, DigArginine, DigThreonine, DigLeucine;
      float DigIsoleucine, DigValine, DigHistidine, DigPhenylalanine, DigTryptophan;
    };
  };
  union {
    float TissueAA[10];
    struct {
      float TissueMethionine, TissueLysine, TissueArginine, TissueThreonine, TissueLeucine;
      float TissueIsoleucine, TissueValine, TissueHistidine, TissuePhenylalanine, TissueTryptophan;
    };
  };
  float FePB3;
  float FePC;
  float FeFP;
  float FeBCW;
  float FeEngP;
  float FeCB1;
  float FeCB2;
  float FeCC;
  float FeFC;
  float FeBC;
  float FeFF;
  float FeBF;
  float FeEngF;
  float FeFAsh;
  float FeBAsh;
  float FeEngA;
  float FeBact;
  float FeProt;
  float FeCho;
  float FeFat;
  union {
    float FeFA[10];
    struct {
      float FeC12_0, FeC14_0, FeC16_0, FeC16_1, FeC18_0;
      float FeC18_1T, FeC18_1C, FeC18_2, FeC18_3, FeOther;
    };
  };
  float FeGlycerol;
  float FePigment;
  float FeAsh;
  float FeTotal;
  float AppDigProt;
  float AppDigCho;
  float AppDigFA;
  float AppTDNPercentDM;
  float DEConcProt;
  float DEConcCho;
  float DEConcFA;
  float MEConc;
  float Me;
  float MP;
  float NEgConc;
  float NEmConc;
  float NElConc;
};
static_assert(sizeof(FeedResult) == 824, "FeedResult must be 206 four-byte elements");

// The sums are built up feed by feed on top of what the field already holds, which is why the
// record must be cleared first. If a sum still holds 500 g from an earlier run, a feed of 300 g
// leaves 800, not 300. Add computes in double but stores a float after each step, so the order of
// feeds can change the last digits.
struct DietResult {
  // In grams, while PredictedDryMatter is in kilograms. The optimizer scales by 0.001 before
  // comparing them, so 22500 g is set against a prediction as 22.5. This is also the base for its
  // NDF, forage, starch, fat and protein shares.
  float SumOfDryMatter;
  float SumOfTotProt;
  float SumOfProtA;
  float SumOfProtB1;
  float SumOfProtB2;
  float SumOfProtB3;
  float SumOfProtC;
  float SumOfCarbA1;
  float SumOfCarbA2;
  // The optimizer's starch entry reads this fraction and sets it against dry matter. Its NFC entry
  // uses SumOfTotCarbNFC instead.
  float SumOfCarbB1;
  float SumOfCarbB2;
  float SumOfCarbB3;
  float SumOfCarbC;
  float SumOfTotCarbNFC;
  float SumOfTotCarbFC;
  float SumOfADF;
  float SumOfNDF;
  float SumOfpeNDF;
  float SumOfLignin;
  float SumOfFat;
  union {
    float SumOfDietFA[10];
    struct {
      float SumOfDietFAC12_0, SumOfDietFAC14_0, SumOfDietFAC16_0, SumOfDietFAC16_1, SumOfDietFAC18_0;
      float SumOfDietFAC18_1T, SumOfDietFAC18_1C, SumOfDietFAC18_2, SumOfDietFAC18_3, SumOfDietFAOther;
    };
  };
  float SumOfAsh;
  float SumOfWeightFed;
  float SumOfCostPerDay;
  float SumOfpeNDFSupplied;
  float SumOfLinearNFC;
  // A per cent of dry matter, not a mass. To get grams, multiply by 0.01 and by the dry matter: 55
  // per cent of 20000 g is 11000 g.
  float ForageInRation;
  float ForagePassageRate;
  float GrainPassageRate;
  float PredictedRumenPH;
  float mPrime;
  float YgPrime;
  float relY_SC;
  float SumOfRDPA;
  float SumOfRDPB1;
  float SumOfRDPB2;
  float SumOfRDPB3;
  float SumOfRDPep;
  // The optimizer relates this to SumOfTotProt, not to dry matter: 1800 g degraded out of 3000 g
  // of protein counts as 60 per cent.
  float SumOfRumenDegradedProtein;
  // CalcDegradedCarbohydrate adds one feed's share to the diet's degraded carbohydrate sums on
  // each call. Calling it twice for the same feed on the same record counts that feed twice.
  float SumOfRDCA1;
  float SumOfRDCA2;
  float SumOfRDCB1;
  float SumOfRDCB2;
  float SumOfRDCB3;
  float SumOfRDCB3ForMix;
  float SumOfRDCC;
  float RumenDegradedRatio;
  union {
    float SumOfDFA[10];
    struct {
      float SumOfDC12_0, SumOfDC14_0, SumOfDC16_0, SumOfDC16_1, SumOfDC18_0;
      float SumOfDC18_1T, SumOfDC18_1C, SumOfDC18_2, SumOfdC18_3, SumOfDOther;
    };
  };
  union {
    float SumOfRDFA[10];
    struct {
      float SumOfRDC12_0, SumOfRDC14_0, SumOfRDC16_0, SumOfRDC16_1, SumOfRDC18_0;
      float SumOfRDC18_1T, SumOfRDC18_1C, SumOfRDC18_2, SumOfRDC18_3, SumOfRDOther;
    };
  };
  float SumOfTotalNEFA;
  float SumOfBactGrowthFC;
  float SumOfBactGrowthNFC;
  float SumOfTotBactGrowth;
  float PredictedLiquidPassageRate;
  float SumOfREPA;
  float SumOfREPB1;
  float SumOfREPB2;
  float SumOfREPB3;
  float SumOfREPC;
  float SumOfREPep;
  float SumOfRETP;
  float SumOfRECA1;
  float SumOfRECA2;
  float SumOfRECB1;
  float SumOfRECB2;
  float SumOfRECB3;
  float SumOfREFat;
  union {
    float SumOfREFA[10];
    struct {
      float SumOfREC12_0, SumOfREC14_0, SumOfREC16_0, SumOfREC16_1, SumOfREC18_0;
      float SumOfREC18_1T, SumOfREC18_1C, SumOfREC18_2, SumOfREC18_3, SumOfREOther;
    };
  };
  float SumOfREGlycerol;
  float SumOfREPigment;
  union {
    float SumOfREAA[10];
    struct {
      float SumOfREMethionine, SumOfRELysine, SumOfREArginine, SumOfREThreonine, SumOfRELeucine;
      float SumOfREIsoleucine, SumOfREValine, SumOfREHistidine, SumOfREPhenylalanine, SumOfRETryptophan;
    };
  };
  float SumOfREBTP;
  float SumOfREBTPFromFC;
  float SumOfREBTPFromNFC;
  float SumOfREBCW;
  float SumOfDigPA;
  float SumOfDigPB1;
  float SumOfDigPB2;
  float SumOfDigPB3;
  float SumofDigFP;
  // Bacterial protein reaches the amino acid supply through this sum, as TPComposition[k] times
  // its grams. SumofDigAA[k] and SumOfTissueAA[k] are then added, so all three parts must use the
  // same index and unit.
  float SumOfDigBTP;
  float SumOfDigBNA;
  float SumOfDigCA1;
  float SumOfDigCA2;
  float SumOfDigCB1;
  float SumOfDigCB2;
  float SumOfDigCB3;
  float SumOfDigFF;
  union {
    float SumOfDigFA[10];
    struct {
      float SumOfDigC12_0, SumOfDigC14_0, SumOfDigC16_0, SumOfDigC16_1, SumOfDigC18_0;
      float SumOfDigC18_1T, SumOfDigC18_1C, SumOfDigC18_2, SumOfDigC18_3, SumOfDigOther;
    };
  };
  float SumOfDigGlycerol;
  float SumOfDigPigment;
  union {
    float SumofDigAA[10];
    struct {
      float SumofDigMethionine, SumofDigLysine, SumofDigArginine, SumofDigThreonine, SumofDigLeucine;
      float SumofDigIsoleucine, SumofDigValine, SumofDigHistidine, SumofDigPhenylalanine, SumofDigTryptophan;
    };
  };
  union {
    float SumOfTissueAA[10];
    struct {
      float SumOfTissueMethionine, SumOfTissueLysine, SumOfTissueArginine, SumOfTissueThreonine, SumOfTissueLeucine;
      float SumOfTissueIsoleucine, SumOfTissueValine, SumOfTissueHistidine, SumOfTissuePhenylalanine, SumOfTissueTryptophan;
    };
  };
  float SumOfFecalTotalDryMatter;
  float SumOfIDM;
  float SumOfAppDigProt;
  float SumOfAppDigCho;
  float SumOfAppDigFA;
  float SumOfMEConc;
  float SumOfME;
  // Besides being compared with TotMPRqd, this is the base of the optimizer's fixed amino acid
  // targets, 0.025 for methionine and 0.073 for lysine. At 2000 g these are 50 g and 146 g, so the
  // targets move as the diet's protein changes.
  float SumOfMP;
  float SumOfMetTissueProtein;
  float PeptideUptakePerDay;
  float PeptidePassagePerDay;
  float SumOfNitrogenNFCBact;
  float SumOfNitrogenFCBact;
  float PeptideUptakeN;
  float PeptideRqdN;
  float Peptides;
  float DietAmmonia;
  float RationCP;
  float RecycledAmmonia;
  float FCRumDiffNH3;
  float BactNAvail;
  // Supply minus need, so the bacteria's need is BactNAvail minus this value. With 400 available,
  // a balance of 60 means a need of 340, and a balance of -40 means a need of 440. Reversing the
  // sign would turn a shortage into a surplus.
  float BactNBalance;
  float RationME;
  float RationNEg;
  float RationNEl;
  float RationNE;
  float RationEnergyEff;
  float RationGainEnergyEff;
  union {
    float RationSumOfMin[14];
    struct {
      float RationSumOfCa, RationSumOfP, RationSumOfMg, RationSumOfK, RationSumOfS;
      float RationSumOfNa, RationSumOfCl, RationSumOfFe, RationSumOfZn, RationSumOfCu;
      float RationSumOfMn, RationSumOfSe, RationSumOfCo, RationSumOfI;
    };
  };
  union {
    // The absorbed amounts, not RationSumOfMin, are what the optimizer sets against RqdMin. Its
    // phosphorus entry reads RationSumOfPAbs, which is element 1 of this same array.
    float RationSumOfMinAbs[14];
    struct {
      float RationSumOfCaAbs, RationSumOfPAbs, RationSumOfMgAbs, RationSumOfKAbs, RationSumOfSAbs;
      float RationSumOfNaAbs, RationSumOfClAbs, RationSumOfFeAbs, RationSumOfZnAbs, RationSumOfCuAbs;
      float RationSumOfMnAbs, RationSumOfSeAbs, RationSumOfCoAbs, RationSumOfIAbs;
    };
  };
  // The three vitamin values are concentrations per kilogram of dry matter, whereas RqdVitA,
  // RqdVitD and RqdVitE are daily amounts. Multiply by the kilograms eaten before comparing: 4000
  // per kg at 20 kg is 80000 per day.
  float RationSumOfVitA;
  float RationSumOfVitD;
  float RationSumOfVitE;
  float PregP;
  float GrowthP;
  float MinTotalPPM;
  float VitTotalKIU;
  float VitTotalIU;
  float EQSW;
  float SWG;
  float OptimumDailyGain;
  float PredictedDryMatter;
  float DMIpForHeiferLP;
  float CowSurfaceArea;
  float RateOfDailyGain;
  float NEGainRqd;
  float MEGainRqd;
  float ProteinGain;
  float GrowthProteinEffFactor;
  float MPGainRqd;
  float DaystoChange1CS;
  float NPPregRqd;
  float NEPregRqd;
  float MEPregRqd;
  float MPPregRqd;
  float ADGPreg;
  float PregnancyWeight;
  float MELactRqd;
  float MPLactRqd;
  float NEReserve;
  float ReserveWG;
  float LWCNE;
  float LWCME;
  float LWCAbsProt;
  float LWCMP;
  float NERqdWoutStress;
  float FeedRqdWoutStress;
  float NEInDiet;
  float NEWithStress;
  float MetabolicFecalProtein;
  float MPRqd;
  // The optimizer's protein target is this total, not MPRqd. For energy it likewise uses TotMERqd
  // and not MERqd.
  float TotMPRqd;
  float UreaCost;
  float MERqd;
  float TotMERqd;
  float MEMammogenesis;
  float MPMammogenesis;
  float MEPregAvail;
  float MPPregAvail;
  float MELactAvail;
  float MPLactAvail;
  float MEGainAvail;
  float MPGainAvail;
  float MEGainDiff;
  float MPGainDiff;
  float MilkBalance;
  union {
    float LWCRqdAA[10];
    struct {
      float LWCRqdMethionine, LWCRqdLysine, LWCRqdArginine, LWCRqdThreonine, LWCRqdLeucine;
      float LWCRqdIsoleucine, LWCRqdValine, LWCRqdHistidine, LWCRqdPhenylalanine, LWCRqdTryptophan;
    };
  };
  union {
    // The optimizer uses these requirements for methionine and lysine only when its ratio setting
    // is 1. With another setting, both targets come from shares of SumOfMP and this array plays no
    // part in them.
    float RqdAA[10];
    struct {
      float RqdMethionine, RqdLysine, RqdArginine, RqdThreonine, RqdLeucine;
      float RqdIsoleucine, RqdValine, RqdHistidine, RqdPhenylalanine, RqdTryptophan;
    };
  };
  // Shares its name with the exported function that returns the duodenal flow. Access through a
  // record picks this field, while the plain name at global scope means the function, which reads
  // the records and stores nothing here.
  float SumOfDuodnlTotalAA;
  union {
    float RqdMin[14];
    struct {
      float RqdCa, RqdP, RqdMg, RqdK, RqdS;
      float RqdNa, RqdCl, RqdFe, RqdZn, RqdCu;
      float RqdMn, RqdSe, RqdCo, RqdI;
    };
  };
  float RqdVitA;
  float RqdVitD;
  float RqdVitE;
  float AbsProtRqd;
  float AbsProtRqdCorrectedForLP;
  float soluPRqd;
  float MEMilk;
  float MEGain;
  float MPMilk;
  float MPGain;
  float NETotalRqd;
  float APETotalRqd;
  float APEGain;
  float APNTotalRqd;
  float APNGain;
  float AAMilk;
  float AAGain;
  // The last two elements are integers; all before them are floats. A loop that copies or prints
  // the whole record as floats has to stop after 329 elements.
  int32_t AAIndx;
  int32_t AAMilkIndx;
};
static_assert(sizeof(DietResult) == 1324, "DietResult must be 331 four-byte elements");

// Keeps a function visible in the shared library even when it is built with symbols hidden by
// default. Together with C linkage, which leaves the names unmangled, this lets a program bind the
// exports by name at run time.
#define VKT_EXPORT __attribute__((visibility("default")))

extern "C" {

// Model run on a list of n feeds; expects cleared DietResult and FeedResult records. Returns 1.
VKT_EXPORT int32_t GenCalc(Animal* animal, Management* management, Environment* environment,
                           UserParameters* params, int32_t n, FeedValues* feeds, DietResult* diet,
                           FeedResult* results);
// Has the same signature as GenCalc, so GenCalcFn and CalcFn are one and the same type. Binding
// one name to the other's pointer compiles without complaint, so the name looked up must be
// checked by eye.
VKT_EXPORT int32_t Calc(Animal* animal, Management* management, Environment* environment,
                        UserParameters* params, int32_t n, FeedValues* feeds, DietResult* diet,
                        FeedResult* results);
// The n calculated ingredients of a mix as one feed. Returns 0, or 1 (writing nothing) when n is 0.
VKT_EXPORT int32_t MixCalc(int32_t n, UserParameters* params, FeedValues* ingredients, DietResult* diet,
                           FeedResult* results, FeedValues* mix);
// Recomputes the diet net-energy values from the DietResult given. Returns 0.
VKT_EXPORT int32_t BMixCalc(Animal* animal, Management* management, UserParameters* params,
                            DietResult* diet);
// Writes soluP of every FeedResult.
VKT_EXPORT void VeskOptiCalc(int32_t n, FeedValues* feeds, DietResult* diet, FeedResult* results);
// Duodenal flow of amino acids, g per day; reads only.
VKT_EXPORT float SumOfDuodnlTotalAA(UserParameters* params, DietResult* diet);

}  // extern "C"

// Signatures for binding the exports by name at run time.
using GenCalcFn = decltype(&GenCalc);
using CalcFn = decltype(&Calc);
using MixCalcFn = decltype(&MixCalc);
using BMixCalcFn = decltype(&BMixCalc);
using VeskOptiCalcFn = decltype(&VeskOptiCalc);
using SumOfDuodnlTotalAAFn = decltype(&SumOfDuodnlTotalAA);
