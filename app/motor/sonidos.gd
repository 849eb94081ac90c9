extends Node

# Los efectos y la música de fondo, por nombre. Siguen sonando cuando el juego
# se pausa o vuelve a empezar, y cuando desaparece la pieza que los hizo sonar.

const MAXIMO_A_LA_VEZ = 24

# Nombre → sonido cargado, o null cuando no hay ninguno con ese nombre.
var _cargados := {}
var _musica: AudioStreamPlayer
var _nombre_musica := ""
var _volumen_efectos := 0.0


func _ready() -> void:
	process_mode = Node.PROCESS_MODE_ALWAYS
	_musica = AudioStreamPlayer.new()
	add_child(_musica)


func _cargar(nombre) -> AudioStream:
	var clave: String = str(nombre)
	if _cargados.has(clave):
		return _cargados[clave]
	var hallado: AudioStream = null
	for extension in ["wav", "ogg", "mp3"]:
		var ruta: String = "res://sonidos/%s.%s" % [clave, extension]
		if FileAccess.file_exists(ruta):
			if extension == "wav":
				hallado = AudioStreamWAV.load_from_file(ruta)
			elif extension == "ogg":
				hallado = AudioStreamOggVorbis.load_from_file(ruta)
			else:
				hallado = AudioStreamMP3.load_from_file(ruta)
			break
	_cargados[clave] = hallado
	return hallado


func _decibeles(porcentaje) -> float:
	var parte: float = clampf(float(porcentaje), 0.0, 100.0) / 100.0
	if parte <= 0.0:
		return -80.0
	return linear_to_db(parte)


func hacer_sonar(nombre) -> Signal:
	var efecto: AudioStream = _cargar(nombre)
	# La música cuenta como uno de los hijos.
	if efecto == null or get_child_count() > MAXIMO_A_LA_VEZ:
		return get_tree().process_frame
	var reproductor := AudioStreamPlayer.new()
	reproductor.stream = efecto
	reproductor.volume_db = _volumen_efectos
	reproductor.add_to_group("efectos")
	reproductor.finished.connect(reproductor.queue_free)
	add_child(reproductor)
	reproductor.play()
	# Un reloj y no el fin del sonido: sin salida de audio, esperar igual termina.
	return get_tree().create_timer(efecto.get_length()).timeout


func volumen_efectos(porcentaje) -> void:
	_volumen_efectos = _decibeles(porcentaje)
	for efecto in get_tree().get_nodes_in_group("efectos"):
		efecto.volume_db = _volumen_efectos


func parar_efectos() -> void:
	for efecto in get_tree().get_nodes_in_group("efectos"):
		efecto.queue_free()


func reproducir_musica(nombre, repetir = true) -> void:
	var clave: String = str(nombre)
	# Volver a empezar el juego no hace arrancar de nuevo la misma música.
	if clave == _nombre_musica and _musica.playing and not _musica.stream_paused:
		return
	var pista: AudioStream = _cargar(clave)
	if pista == null:
		return
	if pista is AudioStreamWAV:
		var onda := pista as AudioStreamWAV
		if repetir:
			var cuadros: int = onda.data.size()
			cuadros /= 2 if onda.format == AudioStreamWAV.FORMAT_16_BITS else 1
			cuadros /= 2 if onda.stereo else 1
			onda.loop_mode = AudioStreamWAV.LOOP_FORWARD
			onda.loop_begin = 0
			onda.loop_end = cuadros
		else:
			onda.loop_mode = AudioStreamWAV.LOOP_DISABLED
	elif pista is AudioStreamOggVorbis or pista is AudioStreamMP3:
		pista.set("loop", bool(repetir))
	_musica.stream_paused = false
	_musica.stream = pista
	_nombre_musica = clave
	_musica.play()


func pausar_musica() -> void:
	_musica.stream_paused = true


func seguir_musica() -> void:
	_musica.stream_paused = false


func parar_musica() -> void:
	_musica.stop()
	_musica.stream_paused = false
	_nombre_musica = ""


func volumen_musica(porcentaje) -> void:
	_musica.volume_db = _decibeles(porcentaje)


func musica_actual() -> String:
	if _musica.playing and not _musica.stream_paused:
		return _nombre_musica
	return ""
