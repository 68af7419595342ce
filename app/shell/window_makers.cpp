/*
 * Builds the table from window name to making function. A maker only constructs a new form; the
 * registry enters it in its list and runs its Load afterwards.
 */
#include "shell/window_makers.h"

#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "inputs/ration_form.h"
#include "shell/about_form.h"
#include "shell/splash_form.h"

WindowMakers KestrovaWindowMakers() {
    return {
        {"splash", [] { return std::make_unique<SplashForm>(); }},
        {"about", [] { return std::make_unique<AboutForm>(); }},
        {"animal", [] { return std::make_unique<AnimalForm>(); }},
        {"misc", [] { return std::make_unique<MiscForm>(); }},
        {"ration", [] { return std::make_unique<RationForm>(); }},
    };
}
