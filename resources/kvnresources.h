#pragma once

// The compiled-in resources (SoC database, exclude list) live in a static
// library. A static library's resources are registered only when something
// references their initialiser, so every reader calls this first. It is cheap
// and safe to call more than once.
void kvnInitConfigResources();
