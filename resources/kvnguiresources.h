#pragma once

// Images, style sheets and translations of the graphical programs
// (":/img/...", ":/qss/...", ":/language/english|chinese"). Call once before
// the first use; safe to call more than once.
void kvnInitGuiResources();
