#pragma once

// The help a stuck player gets: the restart button, "show me" and the marks
// of levels already won. They are not part of the classic rules, which keep
// the screens exactly as designed.
bool playerHelpOn();
