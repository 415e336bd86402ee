#include "ErrorBox.h"

#include "ApplicationTitle.h"
#include "http/HttpClient.h"

#include <QMessageBox>
#include <exception>

namespace quorlin {

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle),
                    errorBoxText(message), QMessageBox::Ok, parent);
    box.exec();
}

void runHandler(const std::function<void()>& handler,
                const std::function<void(const QString&)>& report)
{
    try {
        handler();
    } catch (const HttpAbandoned&) {
        // The window is closing and gave up the wait itself: there is no one to tell.
    } catch (const std::exception& error) {
        // Error texts are 8-bit in the locale's charset, which is what fromLocal8Bit reads.
        report(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace quorlin
