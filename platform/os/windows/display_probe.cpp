// A Windows session always has its desktop, and Qt's Windows platform is the
// one to start: nothing to probe. Should the platform still fail, Qt's fatal
// message ends the start (qt_message_filter.h).
#include "os.h"

DisplayProbe::DisplayProbe(const DisplayEnvironment& /*env*/)
    : m_choice(QtPlatformChoice::kAsAsked) {}

DisplayProbe::~DisplayProbe() = default;

void DisplayProbe::Close() {}
