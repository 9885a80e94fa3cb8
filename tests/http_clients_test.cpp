#include "platform/fastnet_http.h"
#include "platform/http_error.h"
#include "platform/http_timeouts.h"
#include "platform/indy_http.h"
#include "platform/reply_head.h"
#include "platform/url_split.h"
#include "support/test_http_server.h"

#include <arpa/inet.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t Cap = std::size_t{64} << 20;

std::string IndyRequest(const std::string& target, const std::string& host) {
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nAccept: text/html, */*\r\n"
           "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n\r\n";
}

std::string FastNetRequest(const std::string& target, const std::string& host) {
    return "GET " + target + " HTTP/1.0\r\nHost: " + host +
           "\r\nAccept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff\r\n"
           "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript\r\n"
           "Content-type: application/x-www-form-urlencoded\r\n\r\n";
}

std::string FetchWithIndy(const std::string& url) {
    TIdHTTP http;
    return http.Get(url);
}

std::string FetchWithFastNet(const std::string& url) {
    TNMHTTP http;
    http.Get(url);
    return http.Body;
}

// The two clients, for the behaviour they share.
struct Client {
    const char* name;
    std::function<std::string(const std::string&)> fetch;
    std::function<std::string(const std::string&, const std::string&)> request;
};

const std::vector<Client> BothClients = {
    {"Indy", FetchWithIndy, IndyRequest},
    {"FastNet", FetchWithFastNet, FastNetRequest},
};

std::vector<std::string> TargetsOf(const TestHttpServer& server) {
    std::vector<std::string> targets;
    for (const TestRequest& request : server.Requests()) {
        targets.push_back(request.target);
    }
    return targets;
}

// Bytes of every value, NUL and line ends among them.
std::string BinaryBody(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<char>((i * 131 + i / 256) % 256);
    }
    return body;
}

TEST(UrlSplit, FindsHostPortAndTarget) {
    struct Case {
        std::string url, host;
        int port;
        std::string authority, target;
        std::string fragment = {};
    };
    const std::vector<Case> cases = {
        {"http://example.com/a/b?q=1+2", "example.com", 80, "example.com", "/a/b?q=1+2"},
        {"http://example.com", "example.com", 80, "example.com", "/"},
        {"http://example.com?q=1", "example.com", 80, "example.com", "/?q=1"},
        {"http://example.com/p#part", "example.com", 80, "example.com", "/p", "#part"},
        {"http://example.com/s?q=c#", "example.com", 80, "example.com", "/s?q=c", "#"},
        {"http://example.com#top", "example.com", 80, "example.com", "/", "#top"},
        {"HTTP://Example.COM:8080/X", "Example.COM", 8080, "Example.COM:8080", "/X"},
        {"http://example.com:80/", "example.com", 80, "example.com:80", "/"},
        {"example.com/search?u=http://x.org/", "example.com", 80, "example.com",
         "/search?u=http://x.org/"},
        {"127.0.0.1:81", "127.0.0.1", 81, "127.0.0.1:81", "/"},
        {"http://[::1]:82/v6", "[::1]", 82, "[::1]:82", "/v6"},
        {"http://a_b-c.example/", "a_b-c.example", 80, "a_b-c.example", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const HttpUrl parts = SplitHttpUrl(c.url);
        EXPECT_EQ(parts.host, c.host);
        EXPECT_EQ(parts.port, c.port);
        EXPECT_EQ(parts.authority, c.authority);
        EXPECT_EQ(parts.target, c.target);
        EXPECT_EQ(parts.fragment, c.fragment);
    }
}

TEST(UrlSplit, RejectsWhatNoRequestCanServe) {
    for (const char* url :
         {"https://example.com/", "HTTPS://example.com/", "ftp://example.com/", "http:///path",
          "http://user:pass@example.com/", "http://example.com:0/", "http://example.com:65536/",
          "http://example.com:/", "http://example.com:8o/", "http://exa%6Dple.com/", ""}) {
        SCOPED_TRACE(url);
        EXPECT_THROW(SplitHttpUrl(url), EHttpError);
    }
}

TEST(ReplyHead, ReadsStatusAndLocation) {
    struct Case {
        std::vector<std::string> lines;
        int status;
        bool hasLocation;
        std::string location;
    };
    const std::vector<Case> cases = {
        {{"HTTP/1.1 200 OK\r\n", "Content-Length: 3\r\n", "\r\n"}, 200, false, ""},
        {{"HTTP/1.0 302 Found\r\n", "location:  /next \r\n"}, 302, true, "/next"},
        {{"HTTP/1.1 200 OK", "LOCATION: http://x/"}, 200, true, "http://x/"},
        {{"HTTP/1.1 301 M\r\n", "Location: /a\r\n", "Location: /b\r\n"}, 301, true, "/a"},
        {{"HTTP/1.1 100 Continue\r\n", "Location: /x\r\n", "\r\n", "HTTP/1.1 204\r\n"},
         204,
         false,
         ""},
        {{"HTTP/2 404 \r\n", "Locations: /x\r\n", " Location: /y\r\n"}, 404, false, ""},
        {{"HTTP/1.1 2000 OK\r\n"}, 0, false, ""},
        {{"HTTP/1.1 20 OK\r\n"}, 0, false, ""},
        {{"HTTP/1.1 200 OK\r\n", "HTTP/1.1 099 Low\r\n"}, 200, false, ""},
        {{"http/1.1 200 OK\r\n"}, 0, false, ""},
        {{"Location: /early\r\n"}, 0, true, "/early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        ReplyHead head;
        for (const std::string& line : c.lines) {
            ReadReplyHeadLine(head, line);
        }
        EXPECT_EQ(head.status, c.status);
        EXPECT_EQ(head.hasLocation, c.hasLocation);
        EXPECT_EQ(head.location, c.location);
    }
}

TEST(HttpClients, SendExactlyTheirRequestLines) {
    TestHttpServer server;
    server.Serve("/search", TestReply::Page("result page"));
    for (const Client& client : BothClients) {
        SCOPED_TRACE(client.name);
        const std::size_t before = server.Requests().size();
        EXPECT_EQ(client.fetch(server.Url("/search?q=rank+watch&n=10")), "result page");
        const std::vector<TestRequest> requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().raw,
                  client.request("/search?q=rank+watch&n=10", server.HostPort()));
    }
}

TEST(HttpClients, AskForTheRootWhenTheAddressHasNoPath) {
    TestHttpServer server;
    server.SetDefaultReply(TestReply::Page("home"));
    const std::string host = server.HostPort();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://" + host, "/"},
        {"http://" + host + "?q=1", "/?q=1"},
        {"HTTP://" + host + "/Upper", "/Upper"},
        {host + "/no-scheme", "/no-scheme"},
    };
    for (const Client& client : BothClients) {
        for (const auto& [url, target] : cases) {
            SCOPED_TRACE(std::string(client.name) + " " + url);
            EXPECT_EQ(client.fetch(url), "home");
            EXPECT_EQ(server.Requests().back().raw, client.request(target, host));
        }
    }
}

TEST(IndyClient, KeepsItsConnectionForTheNextPage) {
    TestHttpServer server;
    server.Serve("/page1", TestReply::Page("one"));
    server.Serve("/page2", TestReply::Page("two"));
    TIdHTTP http;
    EXPECT_EQ(http.Get(server.Url("/page1")), "one");
    EXPECT_EQ(http.Get(server.Url("/page2")), "two");
    const std::vector<TestRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].connection, 1);
    EXPECT_EQ(requests[1].connection, 1);
    EXPECT_EQ(requests[1].raw, IndyRequest("/page2", server.HostPort()));
    EXPECT_EQ(server.Connections(), 1);
}

TEST(IndyClient, OpensANewConnectionWhenTheServerClosedIt) {
    TestHttpServer server;
    TestReply closing = TestReply::Page("closing");
    closing.keepAlive = false;
    server.Serve("/closing", closing);
    server.Serve("/next", TestReply::Page("next"));
    TIdHTTP http;
    EXPECT_EQ(http.Get(server.Url("/closing")), "closing");
    EXPECT_EQ(http.Get(server.Url("/next")), "next");
    const std::vector<TestRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].connection, 2);
}

TEST(IndyClient, TakesOnlyA2xxReplyWithoutLocation) {
    TestHttpServer server;
    TestReply withLocation = TestReply::Page("moved anyway");
    withLocation.headers.push_back("Location: /elsewhere");
    const std::vector<std::pair<TestReply, bool>> cases = {
        {TestReply::Page("fine"), true},
        {TestReply::Status("HTTP/1.1 203 Non-Authoritative", "fine"), true},
        {TestReply::Status("HTTP/1.1 204 No Content"), true},
        {TestReply::Redirect(301, "/elsewhere"), false},
        {TestReply::Redirect(302, "/elsewhere"), false},
        {TestReply::Status("HTTP/1.1 304 Not Modified"), false},
        {TestReply::Status("HTTP/1.1 404 Not Found", "missing"), false},
        {TestReply::Status("HTTP/1.1 500 Server Error", "broken"), false},
        {withLocation, false},
    };
    TIdHTTP http; // one object, as a search uses it: a failure does not spoil the next page
    for (const auto& [reply, accepted] : cases) {
        SCOPED_TRACE(reply.statusLine);
        server.Serve("/page", reply);
        if (accepted) {
            EXPECT_EQ(http.Get(server.Url("/page")), reply.body);
        } else {
            EXPECT_THROW(http.Get(server.Url("/page")), EHttpError);
        }
    }
    EXPECT_EQ(server.Requests().size(), cases.size());
}

TEST(FastNetClient, FollowsRepliesOf300To302ToTheirLocation) {
    TestHttpServer server;
    server.Serve("/start", TestReply::Redirect(301, "/dir/second"));
    server.Serve("/dir/second", TestReply::Redirect(302, "third?x=1"));
    server.Serve("/dir/third", TestReply::Redirect(300, server.Url("/final")));
    server.Serve("/final", TestReply::Page("arrived"));
    EXPECT_EQ(FetchWithFastNet(server.Url("/start")), "arrived");
    const std::vector<TestRequest> requests = server.Requests();
    const std::vector<std::string> targets = {"/start", "/dir/second", "/dir/third?x=1", "/final"};
    ASSERT_EQ(requests.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(requests[i].raw, FastNetRequest(targets[i], server.HostPort()));
        EXPECT_EQ(requests[i].connection, static_cast<int>(i) + 1);
    }
}

TEST(FastNetClient, TakesAnyOtherReplyAsThePage) {
    TestHttpServer server;
    TestReply seeOther = TestReply::Redirect(303, "/elsewhere");
    seeOther.body = "see other";
    TestReply foundNowhere = TestReply::Status("HTTP/1.1 302 Found", "nowhere to go");
    const std::vector<TestReply> cases = {
        TestReply::Status("HTTP/1.1 404 Not Found", "no such page"),
        TestReply::Status("HTTP/1.0 500 Server Error", "server broke"),
        seeOther,
        foundNowhere,
    };
    for (const TestReply& reply : cases) {
        SCOPED_TRACE(reply.statusLine);
        server.Serve("/page", reply);
        const std::size_t before = server.Requests().size();
        EXPECT_EQ(FetchWithFastNet(server.Url("/page")), reply.body);
        EXPECT_EQ(server.Requests().size(), before + 1);
    }
}

TEST(FastNetClient, GivesUpAfterTwentyRedirects) {
    TestHttpServer server;
    server.Serve("/loop", TestReply::Redirect(302, "/loop"));
    EXPECT_THROW(FetchWithFastNet(server.Url("/loop")), EHttpError);
    EXPECT_EQ(server.Requests().size(), 21u);
}

TEST(FastNetClient, FollowsNoLocationItCannotUse) {
    TestHttpServer server;
    for (const std::string& location :
         {server.Url("/a b"), "https://" + server.HostPort() + "/", std::string("ftp://x/"),
          "http://" + server.HostPort() + "/\x7f"}) {
        SCOPED_TRACE(location);
        server.Serve("/page", TestReply::Redirect(301, location));
        const std::size_t before = server.Requests().size();
        EXPECT_THROW(FetchWithFastNet(server.Url("/page")), EHttpError);
        EXPECT_EQ(server.Requests().size(), before + 1);
    }
}

TEST(FastNetClient, SendsAtMost256CharactersOfPathAndQuery) {
    TestHttpServer server;
    server.SetDefaultReply(TestReply::Page("ok"));
    const std::string exact = "/p?q=" + std::string(250, 'a') + "#";
    const std::string longer = "/p?q=" + std::string(200, 'b') + "#" + std::string(100, 'c');
    FetchWithFastNet(server.Url(exact));
    FetchWithFastNet(server.Url(longer));
    EXPECT_EQ(TargetsOf(server), (std::vector<std::string>{exact, longer.substr(0, 256)}));
    EXPECT_EQ(server.Requests().back().raw,
              FastNetRequest(longer.substr(0, 256), server.HostPort()));
}

TEST(HttpClients, ReturnTheBodyAsSentWhateverItsFraming) {
    TestHttpServer server;
    const std::string small = std::string("<html>\0\xff\r\n\r\nend", 16);
    const std::string large = BinaryBody(300 * 1024);
    struct Case {
        const char* name;
        BodyFraming framing;
        const char* statusLine;
    };
    const std::vector<Case> cases = {
        {"content-length", BodyFraming::ContentLength, "HTTP/1.1 200 OK"},
        {"chunked", BodyFraming::Chunked, "HTTP/1.1 200 OK"},
        {"closed", BodyFraming::Close, "HTTP/1.0 200 OK"},
    };
    for (const Case& c : cases) {
        for (const std::string* body : {&small, &large}) {
            TestReply reply = TestReply::Status(c.statusLine, *body);
            reply.framing = c.framing;
            server.Serve("/page", reply);
            for (const Client& client : BothClients) {
                SCOPED_TRACE(std::string(client.name) + " " + c.name);
                EXPECT_EQ(client.fetch(server.Url("/page")), *body);
            }
        }
    }
}

TEST(HttpClients, RefuseEverySchemeButHttp) {
    TestHttpServer server;
    for (const Client& client : BothClients) {
        for (const std::string scheme : {"https", "HTTPS", "ftp"}) {
            SCOPED_TRACE(std::string(client.name) + " " + scheme);
            EXPECT_THROW(client.fetch(scheme + "://" + server.HostPort() + "/"), EHttpError);
        }
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST(HttpClients, FailOnARefusedConnection) {
    std::string url;
    {
        TestHttpServer gone;
        url = gone.Url("/page");
    }
    for (const Client& client : BothClients) {
        SCOPED_TRACE(client.name);
        EXPECT_THROW(client.fetch(url), EHttpError);
    }
}

TEST(HttpClients, NeverSendAnAddressWithBytesARequestCannotCarry) {
    TestHttpServer server;
    const std::string base = server.Url("/page");
    const std::vector<std::string> unsafe = {
        base + "?q=1\r\nX-Injected: yes",
        base + "?q=a b",
        base + "\t",
        " " + base,
        base + "?q=\x7f",
        base + std::string("?q=\0x", 5),
        "http://127.0.0.1\n:" + std::to_string(server.Port()) + "/",
    };
    for (const Client& client : BothClients) {
        for (const std::string& url : unsafe) {
            SCOPED_TRACE(std::string(client.name) + " " + url);
            EXPECT_THROW(client.fetch(url), EHttpError);
        }
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST(HttpClients, SendBytesFrom128UpAsTyped) {
    TestHttpServer server;
    server.SetDefaultReply(TestReply::Page("ok"));
    // "café" in Latin-1 and in UTF-8, and every byte from 128 to 255.
    std::string high;
    for (int code = 128; code < 256; ++code) {
        high.push_back(static_cast<char>(code));
    }
    for (const std::string& target :
         {std::string("/s?q=caf\xe9+au+lait"), std::string("/s?q=caf\xc3\xa9"), "/s?q=" + high}) {
        for (const Client& client : BothClients) {
            SCOPED_TRACE(client.name);
            EXPECT_EQ(client.fetch(server.Url(target)), "ok");
            EXPECT_EQ(server.Requests().back().raw, client.request(target, server.HostPort()));
        }
    }
}

TEST(HttpClients, OnlyTheFastNetClientSendsTheHashPart) {
    TestHttpServer server;
    server.SetDefaultReply(TestReply::Page("ok"));
    FetchWithFastNet(server.Url("/s?q=c#"));
    FetchWithFastNet(server.Url("/s?q=c#+sharp#x"));
    FetchWithIndy(server.Url("/s?q=c#"));
    FetchWithIndy(server.Url("/s?q=c#+sharp#x"));
    EXPECT_EQ(TargetsOf(server),
              (std::vector<std::string>{"/s?q=c#", "/s?q=c#+sharp#x", "/s?q=c", "/s?q=c"}));
}

TEST(FastNetClient, FollowsALocationHoldingBytesFrom128Up) {
    TestHttpServer server;
    server.Serve("/dir/old", TestReply::Redirect(302, "caf\xe9%41?q=\xc3\xa9%25#c"));
    server.Serve("/dir/caf\xe9%41", TestReply::Redirect(301, "/%e9/./x?\xe9"));
    server.SetDefaultReply(TestReply::Page("moved"));
    EXPECT_EQ(FetchWithFastNet(server.Url("/dir/old")), "moved");
    EXPECT_EQ(
        TargetsOf(server),
        (std::vector<std::string>{"/dir/old", "/dir/caf\xe9%41?q=\xc3\xa9%25#c", "/%e9/x?\xe9"}));
}

TEST(HttpClients, TakeABodyOfUpTo64MiB) {
    TestHttpServer server;
    TestReply reply;
    reply.fillerBytes = Cap;
    server.Serve("/full", reply);
    EXPECT_EQ(FetchWithIndy(server.Url("/full")).size(), Cap);
}

TEST(HttpClients, FailOnABodyOver64MiB) {
    TestHttpServer server;
    // A declared length over the cap fails before the body is read.
    TestReply declared;
    declared.fillerBytes = Cap + 1;
    server.Serve("/declared", declared);
    for (const Client& client : BothClients) {
        SCOPED_TRACE(client.name);
        EXPECT_THROW(client.fetch(server.Url("/declared")), EHttpError);
    }
    // Bodies of no declared length are cut off once they pass the cap.
    TestReply chunked = declared;
    chunked.framing = BodyFraming::Chunked;
    server.Serve("/chunked", chunked);
    EXPECT_THROW(FetchWithIndy(server.Url("/chunked")), EHttpError);
    TestReply closed = declared;
    closed.statusLine = "HTTP/1.0 200 OK";
    closed.framing = BodyFraming::Close;
    server.Serve("/closed", closed);
    EXPECT_THROW(FetchWithFastNet(server.Url("/closed")), EHttpError);
}

TEST(HttpClients, ServeThreadsSideBySide) {
    TestHttpServer server;
    TestReply slow = TestReply::Page("slow page");
    slow.delay = 20ms;
    server.SetDefaultReply(slow);
    constexpr int Threads = 6;
    std::vector<std::string> bodies(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            TIdHTTP indy;
            std::string& body = bodies[static_cast<std::size_t>(t)];
            for (int page = 0; page < 3; ++page) {
                body += indy.Get(server.Url("/indy/" + std::to_string(t)));
            }
            TNMHTTP fastNet;
            fastNet.Get(server.Url("/fastnet/" + std::to_string(t)));
            body += fastNet.Body;
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& body : bodies) {
        EXPECT_EQ(body, "slow pageslow pageslow pageslow page");
    }
    EXPECT_EQ(server.Requests().size(), 4u * Threads);
    EXPECT_EQ(server.Connections(), 2 * Threads);
}

// Time-outs short enough for a test; the defaults come back afterwards.
class ShortTimeouts final {
public:
    explicit ShortTimeouts(const HttpTimeouts& timeouts) { SetHttpTimeouts(timeouts); }
    ~ShortTimeouts() { SetHttpTimeouts(HttpTimeouts{}); }
    ShortTimeouts(const ShortTimeouts&) = delete;
    ShortTimeouts& operator=(const ShortTimeouts&) = delete;
};

// True when the fetch failed within the wait; a fetch still running then is
// ended by the release (which stops its server).
bool FailsWithin(const Client& client, const std::string& url, std::chrono::seconds wait,
                 const std::function<void()>& release) {
    auto fetch = std::async(std::launch::async, [&client, url] {
        try {
            client.fetch(url);
            return false;
        } catch (const EHttpError&) {
            return true;
        }
    });
    const bool ended = fetch.wait_for(wait) == std::future_status::ready;
    release();
    return fetch.get() && ended;
}

TEST(HttpTimeouts, AreThoseOfARealClient) {
    const HttpTimeouts timeouts = CurrentHttpTimeouts();
    EXPECT_EQ(timeouts.connect, 30s);
    EXPECT_EQ(timeouts.lowSpeedBytes, 1);
    EXPECT_EQ(timeouts.lowSpeedTime, 60s);
}

TEST(HttpClients, FailWhenTheServerSendsNothingForTheLowSpeedTime) {
    const ShortTimeouts timeouts({30s, 1, 1s});
    const std::vector<std::pair<const char*, TestReply>> silences = {
        {"no reply", TestReply::SlowPage("late", 600s)},
        {"headers only", TestReply::TricklingPage("stalled", 600s)},
    };
    for (const Client& client : BothClients) {
        for (const auto& [name, reply] : silences) {
            SCOPED_TRACE(std::string(client.name) + " " + name);
            auto server = std::make_unique<TestHttpServer>();
            server->Serve("/page", reply);
            EXPECT_TRUE(FailsWithin(client, server->Url("/page"), 10s, [&] { server.reset(); }));
        }
    }
}

TEST(HttpClients, NeverCutOffASlowButSteadyServer) {
    const ShortTimeouts timeouts({30s, 1, 1s});
    TestHttpServer server;
    server.Serve("/slow", TestReply::TricklingPage("steady", 400ms));
    std::vector<std::future<std::string>> fetches;
    for (const Client& client : BothClients) {
        fetches.push_back(std::async(std::launch::async, [&client, url = server.Url("/slow")] {
            return client.fetch(url);
        }));
    }
    for (auto& fetch : fetches) {
        EXPECT_EQ(fetch.get(), "steady");
    }
}

// A listener whose queue of connections is full: a further connect is
// never answered.
class FullListener final {
public:
    FullListener() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 0);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            fillers_.push_back(filler);
        }
        std::this_thread::sleep_for(100ms);
    }
    ~FullListener() {
        for (int filler : fillers_) {
            close(filler);
        }
        close(listener_);
    }
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/page"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

TEST(HttpClients, FailWhenTheConnectTakesLongerThanTheConnectTimeout) {
    const ShortTimeouts timeouts({300ms, 1, 60s});
    for (const Client& client : BothClients) {
        SCOPED_TRACE(client.name);
        auto listener = std::make_unique<FullListener>();
        EXPECT_TRUE(FailsWithin(client, listener->Url(), 10s, [&] { listener.reset(); }));
    }
}

TEST(TestServer, StopsWhileAReplyIsStillDelayed) {
    auto server = std::make_unique<TestHttpServer>();
    TestReply stuck = TestReply::Page("never");
    stuck.delay = 600s;
    server->Serve("/stuck", stuck);
    bool failed = false;
    std::thread client([&, url = server->Url("/stuck")] {
        try {
            FetchWithFastNet(url);
        } catch (const EHttpError&) {
            failed = true;
        }
    });
    while (server->Requests().empty()) {
        std::this_thread::sleep_for(1ms);
    }
    server.reset();
    client.join();
    EXPECT_TRUE(failed);
}

} // namespace
