// Loops written for the compiler to vectorise are built twice on x86-64:
// for the SSE2 every such processor has, and for AVX2, the clone the
// processor chooses when the program starts. The same integer steps either
// way, so the pictures are the same; twice as many pixels at a time where
// AVX2 is there, and nothing asked of a processor without it.
#pragma once

#if defined(__x86_64__) && defined(__ELF__)
#define AVN_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define AVN_VECTOR_CLONES
#endif
