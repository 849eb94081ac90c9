#pragma once

// Un servidor X propio (Xvfb) para las pruebas que mueven el puntero de verdad
// con xdotool: ninguna otra prueba que corra a la par les mueve el puntero ni
// les saca el foco. Se arma antes que la aplicación, que se conecta a él.

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class PantallaPropia {
public:
    PantallaPropia()
    {
        int tubo[2];
        if (pipe(tubo) != 0)
            qFatal("no hay tubo para Xvfb");
        servidor = fork();
        if (servidor < 0)
            qFatal("no se pudo lanzar Xvfb");
        if (servidor == 0) {
            // Si la prueba se cae, el servidor se va con ella.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(tubo[0]);
            const int nada = open("/dev/null", O_WRONLY);
            dup2(nada, STDOUT_FILENO);
            dup2(nada, STDERR_FILENO);
            const std::string fd = std::to_string(tubo[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(tubo[1]);
        // Xvfb elige una pantalla libre y escribe su número cuando ya atiende.
        QByteArray numero;
        char c = 0;
        while (read(tubo[0], &c, 1) == 1 && c != '\n')
            numero += c;
        close(tubo[0]);
        if (numero.isEmpty())
            qFatal("Xvfb no arrancó");
        qputenv("DISPLAY", ":" + numero);
    }

    ~PantallaPropia()
    {
        if (servidor > 0) {
            kill(servidor, SIGTERM);
            waitpid(servidor, nullptr, 0);
        }
    }

    PantallaPropia(const PantallaPropia &) = delete;
    PantallaPropia &operator=(const PantallaPropia &) = delete;

private:
    pid_t servidor = -1;
};
