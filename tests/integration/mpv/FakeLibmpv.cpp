// Stands in for a libmpv this program cannot use: it answers FAKE_API_VERSION as its client API
// version and has none of libmpv's other functions.
extern "C" unsigned long mpv_client_api_version()
{
    return FAKE_API_VERSION;
}
