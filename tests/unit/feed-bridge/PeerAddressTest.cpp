/*
 * Checks how network addresses are sorted into public and non-public kinds, and how a guard built
 * around one source URL refuses hosts by that sorting. The second test depends on its order: the
 * source's own socket address has to be reported before another port on that address is let
 * through.
 */
#include "PeerAddress.h"

#include <gtest/gtest.h>
#include <netinet/in.h>

using namespace quorlin;

namespace {

struct AddressCase
{
    const char* address;
    const char* kind; // nullptr: public
};

TEST(PeerAddress, OnlyAddressesOfHostsOnTheInternetArePublic)
{
    const AddressCase cases[] = {
        {"93.184.216.34", nullptr},
        {"1.1.1.1", nullptr},
        {"2a01:4f8::1", nullptr},
        {"::ffff:93.184.216.34", nullptr},
        {"127.0.0.1", "a loopback address"},
        {"127.255.255.254", "a loopback address"},
        {"::1", "a loopback address"},
        {"::ffff:127.0.0.1", "a loopback address"},
        {"0.0.0.0", "an unspecified address"},
        {"::", "an unspecified address"},
        {"10.1.2.3", "a private address"},
        {"172.16.0.1", "a private address"},
        {"172.31.255.255", "a private address"},
        {"172.32.0.1", nullptr},
        {"192.168.1.1", "a private address"},
        {"fd12:3456::1", "a private address"},
        {"fc00::1", "a private address"},
        {"100.64.0.1", "a shared (carrier-grade NAT) address"},
        {"100.127.255.255", "a shared (carrier-grade NAT) address"},
        {"100.128.0.1", nullptr},
        {"169.254.169.254", "a link-local address"},
        {"fe80::1", "a link-local address"},
        {"224.0.0.1", "a multicast address"},
        {"ff02::1", "a multicast address"},
        {"255.255.255.255", "a reserved address"},
        {"64:ff9b::7f00:1", "a loopback address"},
        {"2002:c0a8:101::1", "a private address"},
        {"2001:db8::1", "a documentation address"},
        {"::7f00:1", "a reserved address"},
        {"not-an-address", "not an address"},
    };
    for (const AddressCase& c : cases) {
        const auto kind = nonPublicKind(std::string(c.address));
        // An empty result means public; both sides map it to the same word so that they can be
        // compared.
        EXPECT_EQ(kind.value_or("public"), c.kind ? c.kind : "public") << c.address;
    }
}

TEST(PeerAddress, TheSourceIsTrustedAndWhatSharesItsAddressIsAllowed)
{
    PeerGuard guard("http://127.0.0.2:8000/base");
    EXPECT_TRUE(guard.isSource("http://127.0.0.2:8000/api"));
    EXPECT_FALSE(guard.isSource("http://127.0.0.2:8001"));
    EXPECT_FALSE(guard.refusalOfHost("http://127.0.0.2:8000/x"));
    // Before the source was reached at 127.0.0.2, its neighbour on that address is refused.
    EXPECT_EQ(guard.refusalOfHost("http://127.0.0.2:8001/x").value_or(""),
              "its address 127.0.0.2 is a loopback address");
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(0x7F000002);
    // Does more than answer: the call also makes the guard remember this address as the source's.
    EXPECT_FALSE(
        guard.refusalOfSocket(reinterpret_cast<sockaddr*>(&source), "http://127.0.0.2:8000"));
    EXPECT_FALSE(guard.refusalOfHost("http://127.0.0.2:8001/x"));
    // The allowance covers the one address seen, not loopback as a whole, even on the source's own
    // port.
    EXPECT_TRUE(guard.refusalOfHost("http://127.0.0.1:8000/x"));
    EXPECT_TRUE(guard.refusalOfHost("http://[::1]:8000/x"));
}

} // namespace
