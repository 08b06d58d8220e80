// qrg-bench-scpi-server: what an instrument that speaks SCPI itself over a socket would do, as
// the anchor the library's fast queries are compared with. It keeps a frequency, answers *IDN?
// and FREQ? (units of one message separated by ';', the answers of a message joined by ';' and
// ended by LF), and ignores anything else. One thread per connection, blocking reads and writes.
// It listens on 127.0.0.1 at a port the system picks, writes that port as its first line, and
// runs until it is killed.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/LoopbackSocket.h"

namespace net = qrg::net;

namespace {

constexpr const char* kIdentity = "Bench,Native SCPI server,0,1.0";

class CNativeInstrument {
public:
    // The answers of one program message (without its LF), or an empty text when it asked nothing.
    std::string Answer(const std::string& message)
    {
        std::string answers;
        std::size_t start = 0;
        while (start <= message.size()) {
            std::size_t end = message.find(';', start);
            if (end == std::string::npos)
                end = message.size();
            const std::string answer = Execute(message.substr(start, end - start));
            if (!answer.empty())
                answers += (answers.empty() ? "" : ";") + answer;
            start = end + 1;
        }
        return answers;
    }

private:
    std::string Execute(const std::string& unit)
    {
        if (::strcasecmp(unit.c_str(), "*IDN?") == 0)
            return kIdentity;
        if (::strcasecmp(unit.c_str(), "FREQ?") == 0) {
            char text[32];
            std::snprintf(text, sizeof text, "%.12g", m_dFrequency);
            return text;
        }
        if (::strncasecmp(unit.c_str(), "FREQ ", 5) == 0)
            m_dFrequency = Frequency(unit.c_str() + 5);
        return {};
    }

    static double Frequency(const char* text)
    {
        char* suffix = nullptr;
        const double value = std::strtod(text, &suffix);
        while (*suffix == ' ')
            ++suffix;
        if (::strcasecmp(suffix, "GHZ") == 0)
            return value * 1e9;
        if (::strcasecmp(suffix, "MHZ") == 0)
            return value * 1e6;
        if (::strcasecmp(suffix, "KHZ") == 0)
            return value * 1e3;
        return value;
    }

    double m_dFrequency = 1e9;
};

void Serve(net::SocketHandle peer)
{
    net::SetIntOption(peer, IPPROTO_TCP, TCP_NODELAY, 1);
    CNativeInstrument instrument;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const std::ptrdiff_t got = net::ReceiveBytes(peer, buffer, sizeof buffer);
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string answer = instrument.Answer(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (!answer.empty() && !SendAll(peer, (answer + '\n').c_str(), answer.size() + 1)) {
                net::CloseSocket(peer);
                return;
            }
        }
    }
    net::CloseSocket(peer);
}

}  // namespace

int main()
{
    std::uint16_t port = 0;
    const net::SocketHandle listener = ListenOnLoopback(port);
    if (listener == net::kNoSocket) {
        std::fprintf(stderr, "qrg-bench-scpi-server: no listening socket\n");
        return 1;
    }
    std::printf("%u\n", static_cast<unsigned>(port));
    std::fflush(stdout);
    for (;;) {
        const net::SocketHandle peer = net::AcceptSocket(listener);
        if (peer != net::kNoSocket)
            std::thread(Serve, peer).detach();
    }
}
