-- The template session (row 1 of tblSession) and the default inputs it points to: every new
-- session starts from these rows and then stores rows of its own, so these are never overwritten.
-- A lactating cow in her second lactation at 120 days in milk, housed in mild weather, with the
-- model constants in the units the formulas use.

-- The template session: no name (an empty name means no session is open), milk amino-acid
-- efficiencies of the first set (MilkZNRPTSwitch 6), and its own set of amino-acid constants
-- (AAConstantsID 1; a new session stores its own under a set of its own). It has no ration rows and no results.
INSERT INTO tblSession (ID, Name, Version, Metric, AsFed, MJoule, MilkZNRPTSwitch, BacterialConstantsID,
                        MetabolicEfficiencyID, AAConstantsID, FarmID, AnimalID, EnvironmentID, ManagementID,
                        RationID, NLConstraintsID, CalcID)
VALUES (1, '', '3.0.0a', 6, 6, 6, 6, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0);

-- A 650 kg cow, 40 months old, second lactation, 120 days in milk, not yet pregnant again,
-- body condition 5 of 9 (3 of 5), 35 kg/d of milk with 3.8 % fat and 3.0 % true protein (3.2 %
-- crude); the weight change comes from the gain (DefaultLWC), milk protein is given as true protein.
INSERT INTO tblAnimal (ID, BreedType, AnimalType, CurrentAge, FirstCalvingAge, CalvingInterval, CurrentWeight,
                       MatureWeight, CalfBirthWeight, DaysPregnant, FleshCondition, DefaultLWC, LiveWeightChange,
                       MilkProduction, MilkPrice, Butterfat, LactationNumber, DaysInMilk, TrueProteinSwitch,
                       CrudeProtein, TrueProtein, AverageDailyGain)
VALUES (1, 1, 2, 40, 24, 13, 650, 680, 43, 0, 500, -1, 0, 35, 0.4, 3.8, 2, 120, -1, 3.2, 3.0, 0);

INSERT INTO tblFarm (ID, DateInfo, Contact, OrgName, FarmName, RationName, Notes)
VALUES (1, '', '', '', '', '', '');

-- 18 °C (16 °C the period before), 60 % relative humidity, 10 °C at night, a light wind of 5 km/h,
-- 6 hours of sun, no storms or mud, a short clean summer coat; a thin hide (1), the one hide a
-- session file keeps.
INSERT INTO tblEnvironment (ID, CurrentTemperature, PreviousTemperature, CurrentHumidity, PreviousHumidity,
                            MinNightTemp, WindSpeed, HoursInSunlight, StormExposure, MudDepth, HairDepth, HairCoat,
                            Hide)
VALUES (1, 18, 16, 60, 60, 10, 5, 6, 0, 0, 0.6, 1, 1);

-- Housed: no ionophore or added fat, 0.5 km walked on the flat a day to and from milking,
-- 12 hours standing, 9 changes of position; pasture quality 1, the one a session file keeps.
INSERT INTO tblManagement (ID, Ionophore, AddedFat, Activity, TimeStanding, BodyPositionChanges,
                           DistanceWalkedFlat, DistanceWalkedSloped, PastureQuality)
VALUES (1, 0, 0, 1, 12, 9, 0.5, 0, 1);

-- Maintenance rates g/g/h (0.05 fibre, 0.15 non-fibre bacteria), maximum yields 0.4 g/g, peptide
-- uptake 7 %/h; intestinal digestibilities of bacterial true protein, nucleic acids, carbohydrate
-- and fat in per cent; bacterial crude protein 62.5 % of bacterial dry matter, of which 15 %
-- nucleic acids, 60 % true protein and 25 % cell-wall protein; carbohydrate, fat and ash of the
-- bacteria in per cent of their dry matter.
INSERT INTO tblBacterialConstants (ID, FCBactMaintRate, NFCBactMaintRate, FCBactMaxYield, NFCBactMaxYield,
                                   BactTPRate, PeptideUptakeRate, BactNARate, BactCarbRate, BactFatRate,
                                   BacterialCrudeProtein, BacterialNucleicAcid, BacterialTrueProtein,
                                   BacterialCellWallProtein, BacterialCarbohydrate, BacterialFat, BacterialAsh)
VALUES (1, 0.05, 0.15, 0.4, 0.4, 100, 7, 100, 95, 95, 62.5, 15, 60, 25, 21.1, 12, 4.4);

-- Efficiencies of use of metabolizable protein and energy, in per cent.
INSERT INTO tblMetabolicEfficiency (ID, MaintenanceProtein, MaintenanceEnergy, LactationProtein, LactationEnergy,
                                    GrowthProtein, GrowthEnergy, PregnancyProtein, PregnancyEnergy, TDNFat)
VALUES (1, 67, 60, 65, 64, 50, 45, 33, 14, 2.25);

-- Amino acids 1 to 10 (Met, Lys, Arg, Thr, Leu, Ile, Val, His, Phe, Trp), all as fractions: the
-- amino acids of tissue, milk, bacterial true protein and bacterial cell-wall protein (g per g of
-- protein), and the efficiencies of maintenance, gain, pregnancy and lactation. Two sets of
-- lactation efficiencies: MilkZNRPT, in use (MilkZNRPTSwitch 6), and MilkOvarel, a second, more
-- even set the user may choose instead.
INSERT INTO tblAAConstants (AAConstantsID, AAID, TissueComposition, MilkComposition, BacterialTP, BCWP,
                            MaintEfficiency, GainEfficiency, PregnancyEfficiency, MilkZNRPT, MilkOvarel)
VALUES
    (1, 1, 0.0197, 0.0271, 0.0268, 0.024, 0.85, 0.5, 0.35, 1.0, 0.73),
    (1, 2, 0.0637, 0.0762, 0.082, 0.056, 0.85, 0.5, 0.53, 0.82, 0.72),
    (1, 3, 0.033, 0.034, 0.0696, 0.038, 0.85, 0.5, 0.38, 0.35, 0.58),
    (1, 4, 0.039, 0.0372, 0.0559, 0.05, 0.85, 0.5, 0.57, 0.78, 0.64),
    (1, 5, 0.067, 0.0918, 0.0814, 0.077, 0.66, 0.5, 0.42, 0.72, 0.73),
    (1, 6, 0.0284, 0.0579, 0.0588, 0.054, 0.66, 0.5, 0.32, 0.66, 0.71),
    (1, 7, 0.0403, 0.0589, 0.0616, 0.062, 0.66, 0.5, 0.32, 0.62, 0.74),
    (1, 8, 0.0247, 0.0274, 0.0269, 0.018, 0.85, 0.5, 0.32, 0.96, 0.76),
    (1, 9, 0.0353, 0.0475, 0.0516, 0.045, 0.85, 0.5, 0.48, 0.98, 0.6),
    (1, 10, 0.0049, 0.0151, 0.0163, 0.012, 0.85, 0.5, 0.85, 0.85, 0.86);

-- The optimiser's options: constraints by nutrients, amino acids as percentages of the requirement.
INSERT INTO tblNLConstraints (ID, AmountAA, Ratio, Percent, ByNutrients) VALUES (1, 0, 1, 0, 1);

-- The optimiser's constraints, in the order of their names. Each bounds a supply of the diet as a
-- fraction of its reference (opt/README.md gives each entry's supply and reference): ConstraintType
-- 1 linear in the amounts, 2 through the rumen and animal model; EquationType 1 a range;
-- PercentType names the reference for the dialog: 1 the requirement or predicted intake, 2 the
-- diet's dry matter, 3 its crude protein, 4 the amino-acid reference. Selected -1 takes part.
-- Nutrient 13 and mineral 2 are one phosphorus constraint and stay equal; of NDF (4) and peNDF (5)
-- one is selected.
INSERT INTO tblNutrientConstraints (TypeID, Type, ConstraintType, EquationType, PercentType, Selected,
                                    MinPercent, MaxPercent)
VALUES
    (1, 'NL', 2, 1, 1, -1, 0.97, 1.03),
    (1, 'NL', 2, 1, 1, -1, 1.00, 1.10),
    (1, 'NL', 2, 1, 1, -1, 1.00, 1.15),
    (1, 'NL', 1, 1, 2, -1, 0.28, 0.40),
    (1, 'NL', 1, 1, 2, 0, 0.21, 0.32),
    (1, 'NL', 1, 1, 2, 0, 0.40, 0.70),
    (1, 'NL', 1, 1, 2, 0, 0.30, 0.42),
    (1, 'NL', 1, 1, 2, 0, 0.20, 0.30),
    (1, 'NL', 1, 1, 2, 0, 0.02, 0.06),
    (1, 'NL', 1, 1, 2, 0, 0.15, 0.19),
    (1, 'NL', 2, 1, 3, 0, 0.55, 0.70),
    (1, 'NL', 2, 1, 1, 0, 1.00, 1.30),
    (1, 'NL', 1, 1, 1, 0, 1.00, 1.30),
    (1, 'NL', 2, 1, 4, 0, 1.00, 1.20),
    (1, 'NL', 2, 1, 4, 0, 1.00, 1.20);

-- The 14 minerals and 3 vitamins, absorbed (minerals) or eaten (vitamins) against the requirement,
-- up to a safe multiple of it.
INSERT INTO tblNutrientConstraints (TypeID, Type, ConstraintType, EquationType, PercentType, Selected,
                                    MinPercent, MaxPercent)
VALUES
    (1, 'MV', 1, 1, 1, 0, 1.00, 2.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 1.30),
    (1, 'MV', 1, 1, 1, 0, 1.00, 2.50),
    (1, 'MV', 1, 1, 1, 0, 1.00, 3.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 2.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 3.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 3.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 20.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 5.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 4.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 10.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 3.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 10.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 5.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 10.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 10.00),
    (1, 'MV', 1, 1, 1, 0, 1.00, 10.00);
