// A library that answers which build of it is loaded.
extern "C" __attribute__((visibility("default"))) int ProbeValue()
{
    return PROBE_VALUE;
}
