// causoir-outil: a thin command-line companion over the client's core, for diagnosis and
// automation.
#include "Commande.hpp"
#include "Langues.hpp"
#include "localization/Langue.hpp"

#include <QCoreApplication>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

namespace {

using namespace causoir::outil;

// Each function receives the words after its own name and returns the exit status. Status 2 is
// reserved for usage errors, as it makes main print the usage.
const std::map<std::string_view, std::function<int(Arguments)>> commandes{
    {"ouvrir", ouvrir},
    {"jumeler", jumeler},
    {"config", config},
    {"oublier", oublier},
    {"ecouter", ecouter},
    {"envoyer", envoyer},
    {"fichier", fichier},
    {"liste", liste},
    {"fil", fil},
    {"ecrire", ecrire},
};

// Returns the status as well, so that main can end with it directly.
int usage() {
    std::cerr << "usage: causoir-outil [--langue auto|fr|en] COMMANDE ...\n"
                 "  ouvrir ADRESSE [--empreinte HEX]\n"
                 "  jumeler ADRESSE CODE [--nom NOM] [--oui]\n"
                 "  config\n"
                 "  oublier\n"
                 "  ecouter [--pendant SECONDES]\n"
                 "  envoyer SVC COMMANDE-JSON\n"
                 "  fichier CHEMIN\n"
                 "  liste [--filtre tout|groupes|SERVICE] [--attendre SECONDES]\n"
                 "  fil CONV [--anciens N] [--attendre SECONDES]\n"
                 "  ecrire CONV TEXTE [--attendre SECONDES]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The secret store and the platform's caches directory need a Qt application object.
    QCoreApplication application(argc, argv);
    // The platform's caches directory contains this name, so it has to be set before a command
    // asks for that directory; another name would lead to another cache.
    QCoreApplication::setApplicationName("causoir");
    std::vector<std::string_view> mots(argv + 1, argv + argc);
    std::string_view langue = "auto";
    // The option counts only as the first word and with a value; anywhere else it is left in
    // place. From "--langue en liste --filtre groupes", the last three words remain.
    if (mots.size() >= 2 && mots[0] == "--langue") {
        langue = mots[1];
        mots.erase(mots.begin(), mots.begin() + 2);
    }
    if (langue != "auto" && langue != "fr" && langue != "en")
        return usage();
    // The function itself is passed, not its result, and it is set before the choice is made.
    causoir::Langue::partagee().definirLanguesPreferees(languesDeLEnvironnement);
    causoir::Langue::partagee().definirChoix(std::string(langue));

    if (mots.empty())
        return usage();
    const auto commande = commandes.find(mots[0]);
    if (commande == commandes.end())
        return usage();
    // The span looks into mots, which lives until main returns; a command given alone receives an
    // empty span.
    const int statut = commande->second(Arguments(mots).subspan(1));
    return statut == 2 ? usage() : statut;
}
