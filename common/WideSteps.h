// Whether loops over megabytes may take 256-bit integer steps (AVX2). The programs are built
// for processors without them too, so such a step is taken only where the processor reports
// it, and only in 64-bit builds: the 32-bit one is the text service, which loops over no
// large data. Every such loop gives exactly what its narrow form gives.
#pragma once

// ZLT_WIDE_STEPS is defined where a function may be built for the wide steps
// (__attribute__((target("avx2")))) beside its narrow form.
#if defined(__GNUC__) && defined(__x86_64__)
#define ZLT_WIDE_STEPS 1
#endif

// True when the processor takes the steps and no test turned them off.
bool WideStepsWanted();
// Tests: false makes every loop take its narrow form, so that both forms are tested on a
// processor that has the wide one; true gives the processor's choice again.
void AllowWideSteps(bool allowed);
