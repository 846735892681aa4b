// kavolin_server: the service itself, and the commands with which it is administered.
#include "server/accounts/accounts.h"
#include "server/http/serve.h"
#include "server/releases/releases.h"
#include "server/store/inbox.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

namespace server {

namespace {

// One object receives the options of every command. CLI11 writes into it while parsing and the
// callbacks read it afterwards, so it must outlive the parse. Commands may share a field, such as
// the address, because only one of them runs.
struct Arguments {
    std::string dataFolder;
    ServeOptions serve;
    std::string email;
    std::string name;
    Release release;
    std::string package;
};

/// The first line of standard input; a terminal does not show it.
std::string readPassword()
{
    if (::isatty(STDIN_FILENO)) {
        const char *typed = ::getpass("Password: ");
        // getpass gives null when it fails, which becomes an empty password here.
        return typed ? typed : "";
    }
    std::string line;
    std::getline(std::cin, line);
    // Input piped from a file with CRLF line ends would otherwise leave the CR in the password.
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

/// A command that works on the data folder.
CLI::App &addCommand(CLI::App &parent, const char *name, const char *description, Arguments &arguments,
                     const std::function<void(Store &)> &action)
{
    CLI::App &command = *parent.add_subcommand(name, description);
    command.add_option("--data", arguments.dataFolder, "The server's data folder")->type_name("DIR")->required();
    // The action is copied because the caller's function object is gone by the time the callback
    // runs. The arguments are taken by reference, since they are still empty now and filled only
    // by parsing. The store is opened for the chosen command alone and closed when its action
    // ends.
    command.callback([&arguments, action] {
        Store store(arguments.dataFolder);
        action(store);
    });
    return command;
}

void addServeCommand(CLI::App &program, Arguments &arguments)
{
    // Refers into the arguments that main holds, so it is still valid when the action runs, after
    // this function has returned.
    ServeOptions &options = arguments.serve;
    CLI::App &command = addCommand(program, "serve", "Answer the desktop program until SIGTERM", arguments,
                                   [&](Store &store) { serve(store, options); });
    command.add_option("--listen", options.listen, "HOST:PORT; port 0 takes a free one")->capture_default_str();
    command.add_option("--public-url", options.publicUrl, "The address that users reach, when behind a proxy");
    command
        .add_option("--trusted-proxy", options.trustedProxies,
                    "The address of a proxy in front, whose X-Forwarded-For names the client; again for another")
        ->type_name("ADDRESS");
    auto *certificate = command.add_option("--cert", options.certificateFile, "The TLS certificate chain (PEM)");
    auto *key = command.add_option("--key", options.keyFile, "Its private key (PEM)");
    // Each option requires the other. A key alone would otherwise be ignored, because serve takes
    // an empty certificate path to mean plain HTTP.
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
}

void addUserCommands(CLI::App &program, Arguments &arguments)
{
    CLI::App &user = *program.add_subcommand("user", "Manage accounts")->require_subcommand(1);
    // The password is read inside the action, so a command line with a mistake fails before anyone
    // is asked for it. It is no option, as process lists and shell histories would show it.
    CLI::App &add =
        addCommand(user, "add", "Add an account; the password is read from standard input", arguments,
                   [&](Store &store) { Accounts(store).add(arguments.email, arguments.name, readPassword()); });
    CLI::App &password =
        addCommand(user, "password", "Set a password from standard input, and end the user's sessions", arguments,
                   [&](Store &store) { Accounts(store).setPassword(arguments.email, readPassword()); });
    CLI::App &disable = addCommand(user, "disable", "Shut an account out, at once", arguments,
                                   [&](Store &store) { Accounts(store).disable(arguments.email); });
    for (CLI::App *command : {&add, &password, &disable})
        command->add_option("--email", arguments.email, "The address with which the user logs in")->required();
    add.add_option("--name", arguments.name, "The name that the program shows")->required();
}

void addReleaseCommand(CLI::App &program, Arguments &arguments)
{
    CLI::App &release = *program.add_subcommand("release", "Manage updates")->require_subcommand(1);
    // What is printed comes from the release that publish returns, not from the options typed.
    CLI::App &publish = addCommand(release, "publish", "Offer a version to every user", arguments, [&](Store &store) {
        const Release published = Releases(store).publish(arguments.release, arguments.package);
        std::cout << "published " << published.version << ' ' << published.sha256 << '\n';
    });
    publish.add_option("--version", arguments.release.version, "The version that the package reports")->required();
    publish.add_option("--notes", arguments.release.notes, "What is new, as users will read it");
    // Stays empty when the option is not given; neither this nor the download page is required by
    // the parser.
    publish.add_option("--package", arguments.package, "A zip of the program's folder")->check(CLI::ExistingFile);
    publish.add_option("--download-url", arguments.release.downloadUrl, "The page to open when there is no package");
}

void addTicketCommand(CLI::App &program, Arguments &arguments)
{
    CLI::App &ticket = *program.add_subcommand("ticket", "Read support tickets")->require_subcommand(1);
    addCommand(ticket, "list", "Print every ticket, oldest first", arguments,
               [](Store &store) { Inbox(store).printTickets(std::cout); });
}

} // namespace

} // namespace server

// Builds the tree of commands, then lets parsing run the chosen one. Whatever a command throws
// ends up here and becomes a line on standard error and exit code 1.
int main(int argc, char **argv)
{
    ::umask(S_IRWXG | S_IRWXO); // The data folder holds password hashes and users' files.

    // Declared before the program, and so destroyed after it, because the options and callbacks
    // hold references to it.
    server::Arguments arguments;
    CLI::App program("The Kavolin server: accounts, the checking of bills, updates and support tickets.");
    try {
        program.require_subcommand(1);
        server::addServeCommand(program, arguments);
        server::addUserCommands(program, arguments);
        server::addReleaseCommand(program, arguments);
        server::addTicketCommand(program, arguments);
        // The callback of the chosen command runs inside this call, so for the service it returns
        // only after the stop signal.
        program.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError &error) {
        // Must be caught before std::exception, its base. A request for help arrives this way too:
        // exit prints the text and gives 0, while for a real mistake it gives another code.
        return program.exit(error);
    } catch (const std::exception &error) {
        std::cerr << "kavolin_server: " << error.what() << '\n';
        return 1;
    }
}
