#include "app/shell/application.h"

#include "app/foundation/build_settings.h"
#include "app/shell/app_root.h"
#include "app/widgets/qt_texts.h"
#include "app/widgets/theme/theme.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>

namespace kavolin {

void prepareApplication(const QString &assetsDir)
{
    QApplication::setApplicationName("Kavolin");
    QApplication::setApplicationVersion(appVersion());
    // Our own texts are Thai literals; under a Thai locale Qt's would count in Thai digits.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    theme::apply(assetsDir);
    installThaiQtTexts();
    QApplication::setWindowIcon(QIcon("assets:images/logo_p.png"));
}

std::unique_ptr<QWidget> createRootView()
{
    return std::make_unique<AppRoot>(systemEnvironment(QDir::searchPaths("assets").value(0), serverAddress()));
}

} // namespace kavolin
