// A library loaded after start whose thread-local block the C library allocates on each thread's
// first use of it, as it does for the GL driver's code generator.
thread_local char tlsBlock[48];

extern "C" char* touchTlsBlock() {
    tlsBlock[0] = 1;
    return tlsBlock;
}
