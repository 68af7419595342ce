#include "shell/window_makers.h"

#include "inputs/ration_form.h"
#include "shell/about_form.h"
#include "shell/splash_form.h"

WindowMakers KestrovaWindowMakers() {
    return {
        {"splash", [] { return std::make_unique<SplashForm>(); }},
        {"about", [] { return std::make_unique<AboutForm>(); }},
        {"ration", [] { return std::make_unique<RationForm>(); }},
    };
}
