#pragma once

// Lo que sólo se puede probar en otro proceso (un disco que se llena, otro
// usuario): corre en un proceso hijo, que primero se prepara, y lo que da
// vuelve por un caño. Las preparaciones están en disco_lleno.h y
// sin_permisos.h.

#include <QByteArray>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// Lo que dio hacer() en el hijo; nada si preparar() dio false o el hijo no
// terminó bien.
inline std::optional<QByteArray> enUnHijo(const std::function<bool()> &preparar,
                                          const std::function<QByteArray()> &hacer)
{
    int cano[2];
    if (pipe(cano) != 0)
        return std::nullopt;
    const pid_t hijo = fork();
    if (hijo < 0) {
        close(cano[0]);
        close(cano[1]);
        return std::nullopt;
    }
    if (hijo == 0) {
        close(cano[0]);
        if (!preparar())
            _exit(3);
        const QByteArray dio = hacer();
        for (qsizetype hecho = 0; hecho < dio.size();) {
            const ssize_t n = write(cano[1], dio.constData() + hecho, size_t(dio.size() - hecho));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(4);
            hecho += n;
        }
        _exit(0);
    }
    close(cano[1]);
    QByteArray recibido;
    char trozo[4096];
    for (;;) {
        const ssize_t n = read(cano[0], trozo, sizeof trozo);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        recibido.append(trozo, n);
    }
    close(cano[0]);
    int estado = 0;
    if (waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return std::nullopt;
    return recibido;
}

// 1 si hacer() dio true en el hijo, 0 si dio false, -1 si preparar() dio
// false o el hijo no terminó bien.
inline int siEnUnHijo(const std::function<bool()> &preparar, const std::function<bool()> &hacer)
{
    const std::optional<QByteArray> dio =
        enUnHijo(preparar, [&] { return hacer() ? QByteArray("1") : QByteArray("0"); });
    if (!dio || dio->size() != 1)
        return -1;
    return *dio == "1" ? 1 : 0;
}
