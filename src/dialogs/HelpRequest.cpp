#include "dialogs/HelpRequest.h"

#include <utility>

namespace tarquel {
namespace {

HelpHandler& InstalledHandler() {
    static HelpHandler handler;
    return handler;
}

struct DialogTopic {
    int helpNumber;
    int topic;
};

constexpr DialogTopic DialogTopics[] = {
    {1033, 137},  // convert
    {1034, 138},  // format
    {1035, 1035}, // page setup
    {1037, 115},  // print
    {1038, 144},  // search
    {1039, 146},  // replace
    {1040, 163},  // file filter
    {1041, 164},  // program settings
    {1042, 1042}, // global search
    {1043, 177},  // install applications
    {1044, 118},  // define file group
    {1045, 119},  // open file group
    {1046, 2144}, // sort
    {1047, 2145}, // multiple replace
    {1048, 1048}, // set up multiple replace
};

} // namespace

void SetHelpHandler(HelpHandler handler) {
    InstalledHandler() = std::move(handler);
}

void RequestHelp(HelpSource source, int number) {
    // Copy first: the handler may replace itself while it runs.
    HelpHandler handler = InstalledHandler();
    if (handler) handler(source, number);
}

int HelpTopicOfDialog(int helpNumber) {
    for (const DialogTopic& t : DialogTopics)
        if (t.helpNumber == helpNumber) return t.topic;
    return 0;
}

} // namespace tarquel
