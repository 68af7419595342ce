#include "window_makers.h"

#include "feeds/copy_feed_form.h"
#include "inputs/animal_form.h"
#include "inputs/misc_form.h"
#include "inputs/ration_form.h"
#include "model/records/keys.h"
#include "shell/about_form.h"
#include "shell/splash_form.h"
#include "tables/options_form.h"
#include "tables/tables_form.h"

WindowMakers KestrovaWindowMakers() {
    return {
        {winkey::kSplash, [] { return std::make_unique<SplashForm>(); }},
        {winkey::kAbout, [] { return std::make_unique<AboutForm>(); }},
        {winkey::kAnimal, [] { return std::make_unique<AnimalForm>(); }},
        {winkey::kMisc, [] { return std::make_unique<MiscForm>(); }},
        {winkey::kRation, [] { return std::make_unique<RationForm>(); }},
        {winkey::kCopyFeed, [] { return std::make_unique<CopyFeedForm>(); }},
        {winkey::kTables, [] { return std::make_unique<TablesForm>(); }},
        {winkey::kOptions, [] { return std::make_unique<OptionsForm>(); }},
    };
}
