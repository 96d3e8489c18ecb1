#pragma once

#include "ServeurBanc.hpp"

#include <QProcess>
#include <string>
#include <string_view>

namespace causoir::bancs {

// A test server in a child process, this same program started with `optionServeur`, so that
// what the server holds does not count as the app's memory. The device is registered here, in
// the server's state directory, so that its access token never goes through a pipe.
class ServeurAPart : public ServeurBanc {
public:
    // No conversations: the sample data.
    ServeurAPart(int conversations, int messagesFil);
    ~ServeurAPart() override;

    ConfigServeur config() override;
    std::size_t nombreServices() override { return services_; }
    std::size_t diffuserListes() override;

private:
    // The child's next line, empty when it says nothing in time.
    std::string lire();

    RepertoireTemporaire etat_;
    std::string jeton_;
    QProcess enfant_;
    std::string adresse_;
    std::string empreinte_;
    std::size_t services_ = 0;
};

inline constexpr std::string_view optionServeur = "--serveur-a-part";

// The child's side, for main to call when its first argument is `optionServeur`: serves until
// its standard input closes, answering "listes" with diffuserListes.
int servirAPart(int argc, char** argv);

} // namespace causoir::bancs
