#include "shell/window_makers.h"

#include "inputs/misc_form.h"
#include "shell/about_form.h"
#include "shell/splash_form.h"

WindowMakers KestrovaWindowMakers() {
    return {
        {"splash", [] { return std::make_unique<SplashForm>(); }},
        {"about", [] { return std::make_unique<AboutForm>(); }},
        {"misc", [] { return std::make_unique<MiscForm>(); }},
    };
}
