"""Every text of the menus, the loading screen and the level windows, in the game's ten languages.

One row per label: the texts in language order (index 0 to 9, the index stored under "Language").
make-menus.py copies each row into the LocalScript of its label, so the texts live in the scene
files. Keep the same form of address in every row: informal "you" (tu, du, ty, sen, εσύ;
Brazilian "você").
"""

# Index i: the language the main menu's language button i selects, with its own name.
LANGUAGES = [
    ("en", "English"),
    ("ru", "Русский"),
    ("de", "Deutsch"),
    ("fr", "Français"),
    ("es", "Español"),
    ("pt", "Português"),
    ("it", "Italiano"),
    ("pl", "Polski"),
    ("tr", "Türkçe"),
    ("el", "Ελληνικά"),
]

# Names that stay the same in every language.
TITLE = "QUILLMOOR"

T = {
    # ---- main menu ----
    "tagline": [
        "Find the way out. Don't let it see you.",
        "Найди выход. Не дай ему тебя увидеть.",
        "Finde den Ausweg. Lass dich nicht sehen.",
        "Trouve la sortie. Ne te laisse pas voir.",
        "Encuentra la salida. Que no te vea.",
        "Encontre a saída. Não deixe que ele te veja.",
        "Trova la via d'uscita. Non farti vedere.",
        "Znajdź wyjście. Nie daj się zobaczyć.",
        "Çıkış yolunu bul. Seni görmesine izin verme.",
        "Βρες την έξοδο. Μην το αφήσεις να σε δει.",
    ],
    "play": ["Play", "Играть", "Spielen", "Jouer", "Jugar", "Jogar", "Gioca", "Graj", "Oyna", "Παίξε"],
    "options": ["Options", "Настройки", "Optionen", "Options", "Opciones", "Opções", "Opzioni", "Opcje",
                "Ayarlar", "Ρυθμίσεις"],
    "rate": ["Rate the game", "Оценить игру", "Spiel bewerten", "Noter le jeu", "Valorar el juego",
             "Avaliar o jogo", "Valuta il gioco", "Oceń grę", "Oyunu puanla", "Αξιολόγησε το παιχνίδι"],
    "moreGames": ["More games", "Другие игры", "Weitere Spiele", "Autres jeux", "Más juegos", "Mais jogos",
                  "Altri giochi", "Więcej gier", "Diğer oyunlar", "Περισσότερα παιχνίδια"],
    "quit": ["Quit", "Выход", "Beenden", "Quitter", "Salir", "Sair", "Esci", "Wyjdź", "Çıkış", "Έξοδος"],
    "chooseLevel": ["Choose a level", "Выбери уровень", "Wähle ein Level", "Choisis un niveau", "Elige un nivel",
                    "Escolha uma fase", "Scegli un livello", "Wybierz poziom", "Bir bölüm seç", "Διάλεξε πίστα"],
    "lockedHint": [
        "Win a level to open the next one.",
        "Пройди уровень, чтобы открыть следующий.",
        "Gewinne ein Level, um das nächste freizuschalten.",
        "Termine un niveau pour débloquer le suivant.",
        "Supera un nivel para desbloquear el siguiente.",
        "Vença uma fase para liberar a próxima.",
        "Supera un livello per sbloccare il successivo.",
        "Ukończ poziom, aby odblokować następny.",
        "Sonrakini açmak için bir bölümü bitir.",
        "Ολοκλήρωσε μια πίστα για να ξεκλειδώσεις την επόμενη.",
    ],
    "back": ["Back", "Назад", "Zurück", "Retour", "Volver", "Voltar", "Indietro", "Wstecz", "Geri", "Πίσω"],
    "musicVolume": ["Music volume", "Громкость музыки", "Musiklautstärke", "Volume de la musique",
                    "Volumen de la música", "Volume da música", "Volume della musica", "Głośność muzyki",
                    "Müzik sesi", "Ένταση μουσικής"],
    "musicOff": ["Music off", "Без музыки", "Musik aus", "Couper la musique", "Sin música", "Sem música",
                 "Musica disattivata", "Wycisz muzykę", "Müziği kapat", "Χωρίς μουσική"],
    "language": ["Language", "Язык", "Sprache", "Langue", "Idioma", "Idioma", "Lingua", "Język", "Dil", "Γλώσσα"],
    "controls": ["Controls", "Управление", "Steuerung", "Commandes", "Controles", "Controles", "Comandi",
                 "Sterowanie", "Kontroller", "Χειρισμός"],
    "swipe": ["Swipe to look", "Обзор свайпом", "Wischen zum Umsehen", "Glisser pour regarder",
              "Deslizar para mirar", "Deslizar para olhar", "Scorri per guardare", "Przesuń, by się rozejrzeć",
              "Kaydırarak bak", "Σύρε για να κοιτάξεις"],
    "joystick": ["Look joystick", "Джойстик обзора", "Joystick zum Umsehen", "Joystick pour regarder",
                 "Joystick para mirar", "Joystick para olhar", "Joystick per guardare", "Joystick do patrzenia",
                 "Joystick ile bak", "Joystick για να κοιτάξεις"],
    "schemeNote": [
        "Your new look control appears a moment after you resume.",
        "Новое управление обзором появится через мгновение после продолжения.",
        "Die neue Blicksteuerung erscheint kurz nach dem Weiterspielen.",
        "La nouvelle commande de regard apparaît peu après la reprise.",
        "El nuevo control de vista aparece poco después de reanudar.",
        "O novo controle de visão aparece logo depois de retomar.",
        "Il nuovo comando visuale compare poco dopo aver ripreso.",
        "Nowe sterowanie rozglądaniem pojawi się chwilę po wznowieniu.",
        "Yeni bakış kontrolü devam ettikten kısa süre sonra görünür.",
        "Ο νέος χειρισμός ματιάς εμφανίζεται λίγο μετά τη συνέχιση.",
    ],
    "close": ["Close", "Закрыть", "Schließen", "Fermer", "Cerrar", "Fechar", "Chiudi", "Zamknij", "Kapat",
              "Κλείσιμο"],
    # ---- loading screen ----
    "loading": ["Loading…", "Загрузка…", "Wird geladen…", "Chargement…", "Cargando…", "Carregando…",
                "Caricamento…", "Wczytywanie…", "Yükleniyor…", "Φόρτωση…"],
    "hintTitle": ["Hint", "Подсказка", "Tipp", "Astuce", "Consejo", "Dica", "Suggerimento", "Wskazówka", "İpucu",
                  "Συμβουλή"],
    "hintHide": [
        "When it comes close, hide under a bed or in a wardrobe. While you hide, it can neither see nor catch you.",
        "Когда оно рядом, спрячься под кроватью или в шкафу. Пока ты прячешься, оно не может ни увидеть, ни поймать тебя.",
        "Kommt es näher, versteck dich unter einem Bett oder in einem Schrank. Dort kann es dich weder sehen noch fangen.",
        "Quand il approche, cache-toi sous un lit ou dans une armoire. Caché, il ne peut ni te voir ni t'attraper.",
        "Cuando se acerque, escóndete debajo de una cama o en un armario. Mientras te escondes, no puede verte ni atraparte.",
        "Quando ele se aproximar, esconda-se debaixo de uma cama ou num armário. Escondido, ele não consegue te ver nem te pegar.",
        "Quando si avvicina, nasconditi sotto un letto o in un armadio. Finché resti nascosto non può vederti né prenderti.",
        "Gdy się zbliża, schowaj się pod łóżkiem lub w szafie. Kiedy się ukrywasz, nie może cię zobaczyć ani złapać.",
        "Yaklaştığında bir yatağın altına ya da dolaba saklan. Saklanırken seni ne görebilir ne de yakalayabilir.",
        "Όταν πλησιάζει, κρύψου κάτω από ένα κρεβάτι ή σε μια ντουλάπα. Όσο κρύβεσαι, δεν μπορεί ούτε να σε δει ούτε να σε πιάσει.",
    ],
    "hintThrow": [
        "A thrown item stuns it for a few seconds. Hold the throw button longer to throw harder.",
        "Брошенный предмет оглушает его на несколько секунд. Удерживай кнопку броска дольше, чтобы бросить сильнее.",
        "Ein geworfener Gegenstand betäubt es für ein paar Sekunden. Halte die Wurftaste länger, um fester zu werfen.",
        "Un objet lancé l'étourdit quelques secondes. Maintiens le bouton de lancer plus longtemps pour lancer plus fort.",
        "Un objeto lanzado lo aturde unos segundos. Mantén pulsado el botón de lanzar más tiempo para lanzar más fuerte.",
        "Um objeto arremessado o atordoa por alguns segundos. Segure o botão de arremesso por mais tempo para jogar com mais força.",
        "Un oggetto lanciato lo stordisce per qualche secondo. Tieni premuto più a lungo il tasto di lancio per tirare più forte.",
        "Rzucony przedmiot ogłusza go na kilka sekund. Przytrzymaj dłużej przycisk rzutu, aby rzucić mocniej.",
        "Fırlatılan bir eşya onu birkaç saniyeliğine sersemletir. Daha sert atmak için atma düğmesini daha uzun basılı tut.",
        "Ένα αντικείμενο που πετάς το ζαλίζει για λίγα δευτερόλεπτα. Κράτα πατημένο το κουμπί ρίψης περισσότερο για πιο δυνατή βολή.",
    ],
    "hintStamina": [
        "Running uses up stamina. Eat the food you find to get it back.",
        "Бег расходует выносливость. Ешь найденную еду, чтобы восстановить её.",
        "Rennen kostet Ausdauer. Iss gefundenes Essen, um sie wieder aufzufüllen.",
        "Courir épuise ton endurance. Mange la nourriture que tu trouves pour la récupérer.",
        "Correr gasta tu resistencia. Come la comida que encuentres para recuperarla.",
        "Correr gasta sua energia. Coma a comida que encontrar para recuperá-la.",
        "Correre consuma la resistenza. Mangia il cibo che trovi per recuperarla.",
        "Bieganie zużywa wytrzymałość. Jedz znalezione jedzenie, aby ją odzyskać.",
        "Koşmak dayanıklılığını tüketir. Geri kazanmak için bulduğun yiyecekleri ye.",
        "Το τρέξιμο ξοδεύει την αντοχή σου. Φάε το φαγητό που βρίσκεις για να την ανακτήσεις.",
    ],
    "hintTasks": [
        "Not sure what to do? Open the tasks window: it shows the goal of the level.",
        "Не знаешь, что делать? Открой окно заданий: там указана цель уровня.",
        "Nicht sicher, was zu tun ist? Öffne das Aufgabenfenster: Es zeigt das Ziel des Levels.",
        "Tu ne sais pas quoi faire ? Ouvre la fenêtre des tâches : elle indique l'objectif du niveau.",
        "¿No sabes qué hacer? Abre la ventana de tareas: muestra el objetivo del nivel.",
        "Não sabe o que fazer? Abra a janela de tarefas: ela mostra o objetivo da fase.",
        "Non sai cosa fare? Apri la finestra delle missioni: mostra l'obiettivo del livello.",
        "Nie wiesz, co robić? Otwórz okno zadań: pokazuje cel poziomu.",
        "Ne yapacağını bilmiyor musun? Görevler penceresini aç: bölümün hedefini gösterir.",
        "Δεν ξέρεις τι να κάνεις; Άνοιξε το παράθυρο αποστολών: δείχνει τον στόχο της πίστας.",
    ],
    "hintKey": [
        "A locked door needs its key. Pick up the key, look at the lock and press the lock button.",
        "Для запертой двери нужен ключ. Подбери ключ, посмотри на замок и нажми кнопку замка.",
        "Eine verschlossene Tür braucht ihren Schlüssel. Nimm ihn, sieh das Schloss an und drück die Schloss-Taste.",
        "Une porte verrouillée demande sa clé. Ramasse la clé, regarde la serrure et appuie sur le bouton de la serrure.",
        "Una puerta cerrada necesita su llave. Recoge la llave, mira la cerradura y pulsa el botón de la cerradura.",
        "Uma porta trancada precisa da chave. Pegue a chave, olhe para a fechadura e toque no botão da fechadura.",
        "Una porta chiusa richiede la sua chiave. Raccogli la chiave, guarda la serratura e premi il tasto della serratura.",
        "Zamknięte drzwi wymagają klucza. Podnieś klucz, spójrz na zamek i naciśnij przycisk zamka.",
        "Kilitli bir kapı anahtarını ister. Anahtarı al, kilide bak ve kilit düğmesine bas.",
        "Μια κλειδωμένη πόρτα θέλει το κλειδί της. Πάρε το κλειδί, κοίτα την κλειδαριά και πάτα το κουμπί της κλειδαριάς.",
    ],
    "hintSight": [
        "It notices you only when it can see you. Keep walls and closed doors between you.",
        "Оно замечает тебя, только когда видит. Держи между вами стены и закрытые двери.",
        "Es bemerkt dich nur, wenn es dich sieht. Halte Wände und geschlossene Türen zwischen euch.",
        "Il ne te remarque que s'il peut te voir. Garde des murs et des portes fermées entre vous.",
        "Solo te detecta cuando puede verte. Mantén paredes y puertas cerradas entre los dos.",
        "Ele só percebe você quando consegue te ver. Mantenha paredes e portas fechadas entre vocês.",
        "Ti nota solo quando riesce a vederti. Tieni muri e porte chiuse tra voi.",
        "Zauważa cię tylko wtedy, gdy cię widzi. Trzymaj między wami ściany i zamknięte drzwi.",
        "Seni yalnızca görebildiğinde fark eder. Aranızda duvarlar ve kapalı kapılar olsun.",
        "Σε αντιλαμβάνεται μόνο όταν μπορεί να σε δει. Κράτα τοίχους και κλειστές πόρτες ανάμεσά σας.",
    ],
    "hintMinimap": [
        "The minimap follows you and shows a marker when it is on the floor above or below.",
        "Мини-карта следует за тобой и показывает отметку, когда оно на этаже выше или ниже.",
        "Die Minikarte folgt dir und zeigt eine Markierung, wenn es ein Stockwerk über oder unter dir ist.",
        "La mini-carte te suit et affiche un repère quand il est à l'étage au-dessus ou en dessous.",
        "El minimapa te sigue y muestra una marca cuando está en el piso de arriba o de abajo.",
        "O minimapa segue você e mostra um marcador quando ele está no andar de cima ou de baixo.",
        "La minimappa ti segue e mostra un segnale quando si trova al piano di sopra o di sotto.",
        "Minimapa podąża za tobą i pokazuje znacznik, gdy jest ono piętro wyżej lub niżej.",
        "Mini harita seni takip eder; o üst ya da alt kattayken bir işaret gösterir.",
        "Ο μικροχάρτης σε ακολουθεί και δείχνει ένδειξη όταν βρίσκεται στον από πάνω ή στον από κάτω όροφο.",
    ],
    "hintDesktop": [
        "On a computer: W A S D to walk, the mouse to look, Space to jump, Escape to pause and free the pointer, F1 for every key.",
        "На компьютере: W A S D — ходьба, мышь — обзор, пробел — прыжок, Esc — пауза и свободный указатель, F1 — все клавиши.",
        "Am Computer: W A S D zum Gehen, Maus zum Umsehen, Leertaste zum Springen, Esc für Pause und freien Zeiger, F1 für alle Tasten.",
        "Sur ordinateur : Z Q S D pour marcher, la souris pour regarder, Espace pour sauter, Échap pour la pause et libérer le pointeur, F1 pour toutes les touches.",
        "En el ordenador: W A S D para caminar, el ratón para mirar, Espacio para saltar, Esc para pausar y liberar el puntero, F1 para todas las teclas.",
        "No computador: W A S D para andar, o mouse para olhar, Espaço para pular, Esc para pausar e liberar o ponteiro, F1 para todas as teclas.",
        "Al computer: W A S D per camminare, il mouse per guardare, Spazio per saltare, Esc per la pausa e liberare il puntatore, F1 per tutti i tasti.",
        "Na komputerze: W A S D – chodzenie, mysz – rozglądanie się, spacja – skok, Esc – pauza i wolny kursor, F1 – wszystkie klawisze.",
        "Bilgisayarda: yürümek için W A S D, bakmak için fare, zıplamak için Boşluk, duraklatıp imleci bırakmak için Esc, tüm tuşlar için F1.",
        "Στον υπολογιστή: W A S D για περπάτημα, το ποντίκι για ματιά, Διάστημα για άλμα, Esc για παύση και ελεύθερο δείκτη, F1 για όλα τα πλήκτρα.",
    ],
    # ---- the level's windows ----
    "paused": ["Paused", "Пауза", "Pause", "Pause", "Pausa", "Pausa", "Pausa", "Pauza", "Duraklatıldı", "Παύση"],
    "sensitivity": ["Look sensitivity", "Чувствительность обзора", "Blickempfindlichkeit", "Sensibilité du regard",
                    "Sensibilidad de la vista", "Sensibilidade da visão", "Sensibilità visuale",
                    "Czułość rozglądania", "Bakış hassasiyeti", "Ευαισθησία ματιάς"],
    "soundVolume": ["Sound volume", "Громкость звуков", "Effektlautstärke", "Volume des sons", "Volumen de sonido",
                    "Volume dos sons", "Volume dei suoni", "Głośność dźwięków", "Ses düzeyi", "Ένταση ήχου"],
    "resume": ["Resume", "Продолжить", "Weiter", "Reprendre", "Reanudar", "Retomar", "Riprendi", "Wznów",
               "Devam et", "Συνέχεια"],
    "restart": ["Restart", "Заново", "Neu starten", "Recommencer", "Reiniciar", "Reiniciar", "Ricomincia",
                "Od nowa", "Yeniden başla", "Από την αρχή"],
    "mainMenu": ["Main menu", "Главное меню", "Hauptmenü", "Menu principal", "Menú principal", "Menu principal",
                 "Menu principale", "Menu główne", "Ana menü", "Κεντρικό μενού"],
    "howToPlay": ["How to play", "Как играть", "So wird gespielt", "Comment jouer", "Cómo jugar", "Como jogar",
                  "Come si gioca", "Jak grać", "Nasıl oynanır", "Πώς παίζεται"],
    "helpTouch": [
        "Walk with the joystick on the left. Look around by swiping the right half of the screen, or with the look "
        "joystick if you chose it in the options. When you look at something you can use, its button appears: pick up, "
        "open a door, open a lock, hide. Carried items can be thrown. Reach the goal of the level before it catches you.",
        "Ходи с помощью джойстика слева. Осматривайся, проводя пальцем по правой половине экрана, или джойстиком "
        "обзора, если выбрал его в настройках. Когда смотришь на то, чем можно воспользоваться, появляется кнопка: "
        "взять, открыть дверь, открыть замок, спрятаться. Предметы в руках можно бросать. Достигни цели уровня, пока "
        "оно тебя не поймало.",
        "Geh mit dem Joystick links. Sieh dich um, indem du über die rechte Bildschirmhälfte wischst, oder mit dem "
        "Blick-Joystick, wenn du ihn in den Optionen gewählt hast. Schaust du etwas Benutzbares an, erscheint seine "
        "Taste: aufheben, Tür öffnen, Schloss öffnen, verstecken. Getragene Gegenstände kannst du werfen. Erreiche das "
        "Ziel des Levels, bevor es dich fängt.",
        "Marche avec le joystick de gauche. Regarde autour de toi en glissant le doigt sur la moitié droite de l'écran, "
        "ou avec le joystick de vue si tu l'as choisi dans les options. Quand tu regardes quelque chose d'utilisable, "
        "son bouton apparaît : ramasser, ouvrir une porte, ouvrir une serrure, se cacher. Tu peux lancer les objets que "
        "tu portes. Atteins l'objectif du niveau avant qu'il ne t'attrape.",
        "Camina con el joystick de la izquierda. Mira a tu alrededor deslizando el dedo por la mitad derecha de la "
        "pantalla, o con el joystick de vista si lo elegiste en las opciones. Cuando miras algo que puedes usar, aparece "
        "su botón: recoger, abrir una puerta, abrir una cerradura, esconderse. Puedes lanzar los objetos que llevas. "
        "Cumple el objetivo del nivel antes de que te atrape.",
        "Ande com o joystick da esquerda. Olhe ao redor deslizando o dedo na metade direita da tela, ou com o joystick "
        "de visão, se você o escolheu nas opções. Quando você olha para algo que pode usar, o botão dele aparece: pegar, "
        "abrir uma porta, abrir uma fechadura, se esconder. Os objetos que você carrega podem ser arremessados. Alcance "
        "o objetivo da fase antes que ele te pegue.",
        "Cammina con il joystick a sinistra. Guardati intorno scorrendo sulla metà destra dello schermo, oppure con il "
        "joystick visuale se l'hai scelto nelle opzioni. Quando guardi qualcosa che puoi usare, compare il suo tasto: "
        "raccogli, apri una porta, apri una serratura, nasconditi. Gli oggetti che porti si possono lanciare. Raggiungi "
        "l'obiettivo del livello prima che ti prenda.",
        "Chodź joystickiem po lewej. Rozglądaj się, przesuwając palcem po prawej połowie ekranu, albo joystickiem "
        "patrzenia, jeśli wybrałeś go w opcjach. Gdy patrzysz na coś, czego można użyć, pojawia się przycisk: podnieś, "
        "otwórz drzwi, otwórz zamek, schowaj się. Niesione przedmioty można rzucać. Osiągnij cel poziomu, zanim cię "
        "złapie.",
        "Soldaki joystick ile yürü. Ekranın sağ yarısında parmağını kaydırarak ya da ayarlarda seçtiysen bakış "
        "joystick'i ile etrafına bak. Kullanabileceğin bir şeye baktığında düğmesi belirir: al, kapıyı aç, kilidi aç, "
        "saklan. Taşıdığın eşyaları fırlatabilirsin. Seni yakalamadan önce bölümün hedefine ulaş.",
        "Περπάτα με το joystick αριστερά. Κοίτα γύρω σου σέρνοντας το δάχτυλο στο δεξί μισό της οθόνης ή με το "
        "joystick ματιάς, αν το επέλεξες στις ρυθμίσεις. Όταν κοιτάς κάτι που μπορείς να χρησιμοποιήσεις, εμφανίζεται "
        "το κουμπί του: πάρε, άνοιξε πόρτα, άνοιξε κλειδαριά, κρύψου. Τα αντικείμενα που κρατάς μπορείς να τα πετάξεις. "
        "Φτάσε στον στόχο της πίστας πριν σε πιάσει.",
    ],
    "helpKeys": [
        "Keyboard and mouse: W A S D or the arrows walk; the mouse looks (in a level the game holds the pointer: "
        "Escape or P frees it; the right button held and dragged looks too); Shift runs; Space jumps; E takes, "
        "opens a door or a lock; Q held, then let go, throws; F eats; H hides or comes out; R switches the device; "
        "P pauses; T tasks; F1 this help; Escape closes a window or pauses; Enter: Continue or Try again; "
        "F11 full screen. Gamepad: left stick walks, right stick looks, A jumps, Start pauses, B closes a window or "
        "pauses. Escape, Enter, Space, A or B close an ad once it can be closed. Menus: Tab, the arrows or the D-pad "
        "move between buttons, Enter or A presses, Escape goes back.",
        "Клавиатура и мышь: W A S D или стрелки — ходьба; мышь — обзор (в уровне игра держит указатель: Esc или P "
        "освобождают его; зажатая правая кнопка тоже крутит обзор); Shift — бег; пробел — прыжок; E — взять, "
        "открыть дверь или замок; Q — зажми и отпусти, чтобы бросить; F — съесть; H — спрятаться или выйти; "
        "R — включить или выключить устройство; P — пауза; T — задания; F1 — эта справка; Esc — закрыть окно или "
        "пауза; Enter — «Далее» или «Ещё раз»; F11 — полный экран. Геймпад: левый стик — ходьба, правый стик — "
        "обзор, A — прыжок, Start — пауза, B — закрыть окно или пауза. Esc, Enter, пробел, A или B закрывают рекламу, "
        "когда её можно закрыть. Меню: Tab, стрелки или крестовина — между кнопками, Enter или A — нажать, Esc — назад.",
        "Tastatur und Maus: W A S D oder Pfeiltasten zum Gehen; die Maus zum Umsehen (im Level hält das Spiel den "
        "Zeiger: Esc oder P geben ihn frei; Ziehen mit gehaltener rechter Maustaste geht auch); Umschalt zum Rennen; "
        "Leertaste zum Springen; E zum Nehmen, Tür oder Schloss öffnen; Q halten und loslassen zum Werfen; F zum "
        "Essen; H zum Verstecken und Rauskommen; R schaltet das Gerät; P Pause; T Aufgaben; F1 diese Hilfe; Esc "
        "schließt ein Fenster oder pausiert; Enter: Weiter oder Nochmal; F11 Vollbild. Gamepad: linker Stick gehen, "
        "rechter Stick umsehen, A springen, Start Pause, B schließt ein Fenster oder pausiert. Esc, Enter, Leertaste, "
        "A oder B schließen Werbung, sobald sie sich schließen lässt. Menüs: Tab, Pfeiltasten oder Steuerkreuz "
        "wechseln die Taste, Enter oder A drückt, Esc geht zurück.",
        "Clavier et souris : Z Q S D ou les flèches pour marcher ; la souris pour regarder (dans un niveau le jeu "
        "retient le pointeur : Échap ou P le libère ; glisser en tenant le bouton droit marche aussi) ; Maj pour "
        "courir ; Espace pour sauter ; E pour prendre, ouvrir une porte ou une serrure ; A maintenu puis relâché "
        "pour lancer ; F pour manger ; H pour se cacher ou sortir ; R pour l'appareil ; P pause ; T tâches ; F1 "
        "cette aide ; Échap ferme une fenêtre ou met en pause ; Entrée : Continuer ou Réessayer ; F11 plein écran. "
        "Manette : stick gauche pour marcher, stick droit pour regarder, A pour sauter, Start pause, B ferme une "
        "fenêtre ou met en pause. Échap, Entrée, Espace, A ou B ferment une pub dès qu'elle peut être fermée. Menus : "
        "Tab, les flèches ou la croix changent de bouton, Entrée ou A appuie, Échap revient.",
        "Teclado y ratón: W A S D o las flechas para caminar; el ratón para mirar (en un nivel el juego retiene el "
        "puntero: Esc o P lo liberan; arrastrar con el botón derecho también sirve); Mayús para correr; Espacio para "
        "saltar; E para coger, abrir una puerta o una cerradura; Q mantenida y soltada para lanzar; F para comer; H "
        "para esconderse o salir; R para el aparato; P pausa; T tareas; F1 esta ayuda; Esc cierra una ventana o "
        "pausa; Intro: Continuar o Reintentar; F11 pantalla completa. Mando: stick izquierdo para caminar, stick "
        "derecho para mirar, A para saltar, Start pausa, B cierra una ventana o pausa. Esc, Intro, Espacio, A o B "
        "cierran un anuncio en cuanto se puede cerrar. Menús: Tab, las flechas o la cruceta cambian de botón, Intro "
        "o A lo pulsa, Esc vuelve.",
        "Teclado e mouse: W A S D ou as setas para andar; o mouse para olhar (numa fase o jogo prende o ponteiro: Esc "
        "ou P o liberam; arrastar com o botão direito também funciona); Shift para correr; Espaço para pular; E para "
        "pegar, abrir uma porta ou uma fechadura; Q segurado e solto para arremessar; F para comer; H para se "
        "esconder ou sair; R para o aparelho; P pausa; T tarefas; F1 esta ajuda; Esc fecha uma janela ou pausa; "
        "Enter: Continuar ou Tentar de novo; F11 tela cheia. Controle: analógico esquerdo para andar, analógico "
        "direito para olhar, A para pular, Start pausa, B fecha uma janela ou pausa. Esc, Enter, Espaço, A ou B "
        "fecham um anúncio assim que ele pode ser fechado. Menus: Tab, as setas ou o direcional trocam de botão, "
        "Enter ou A aciona, Esc volta.",
        "Tastiera e mouse: W A S D o le frecce per camminare; il mouse per guardare (in un livello il gioco "
        "trattiene il puntatore: Esc o P lo liberano; anche trascinare col tasto destro funziona); Maiusc per "
        "correre; Spazio per saltare; E per prendere, aprire una porta o una serratura; Q tenuto e rilasciato per "
        "lanciare; F per mangiare; H per nasconderti o uscire; R per il dispositivo; P pausa; T compiti; F1 questo "
        "aiuto; Esc chiude una finestra o mette in pausa; Invio: Continua o Riprova; F11 schermo intero. Gamepad: "
        "levetta sinistra per camminare, levetta destra per guardare, A per saltare, Start pausa, B chiude una "
        "finestra o mette in pausa. Esc, Invio, Spazio, A o B chiudono una pubblicità appena si può chiudere. Menu: "
        "Tab, le frecce o la croce cambiano tasto, Invio o A preme, Esc torna indietro.",
        "Klawiatura i mysz: W A S D lub strzałki – chodzenie; mysz – rozglądanie się (w poziomie gra trzyma "
        "kursor: Esc lub P go uwalniają; przeciąganie z prawym przyciskiem też działa); Shift – bieg; spacja – skok; "
        "E – weź, otwórz drzwi lub zamek; Q przytrzymaj i puść – rzut; F – jedz; H – schowaj się lub wyjdź; R – "
        "urządzenie; P – pauza; T – zadania; F1 – ta pomoc; Esc – zamyka okno lub pauzuje; Enter – Dalej lub Jeszcze "
        "raz; F11 – pełny ekran. Pad: lewa gałka – chodzenie, prawa gałka – rozglądanie się, A – skok, Start – "
        "pauza, B – zamyka okno lub pauzuje. Esc, Enter, spacja, A lub B zamykają reklamę, gdy można ją zamknąć. "
        "Menu: Tab, strzałki lub krzyżak zmieniają przycisk, Enter lub A naciska, Esc wraca.",
        "Klavye ve fare: yürümek için W A S D ya da oklar; bakmak için fare (bölümde oyun imleci tutar: Esc ya da P "
        "bırakır; sağ tuşla sürüklemek de olur); koşmak için Shift; zıplamak için Boşluk; E al, kapıyı ya da kilidi "
        "aç; Q basılı tut, bırakınca fırlat; F ye; H saklan ya da çık; R cihazı aç/kapat; P duraklat; T görevler; "
        "F1 bu yardım; Esc pencereyi kapatır ya da duraklatır; Enter: Devam ya da Tekrar dene; F11 tam ekran. Oyun "
        "kumandası: sol çubuk yürür, sağ çubuk bakar, A zıplar, Start duraklatır, B pencereyi kapatır ya da "
        "duraklatır. Esc, Enter, Boşluk, A ya da B kapatılabildiği anda reklamı kapatır. Menüler: Tab, oklar ya da "
        "yön tuşları düğme değiştirir, Enter ya da A basar, Esc geri döner.",
        "Πληκτρολόγιο και ποντίκι: W A S D ή τα βέλη για περπάτημα· το ποντίκι για να κοιτάς (στην πίστα το "
        "παιχνίδι κρατά τον δείκτη: το Esc ή το P τον ελευθερώνουν· και το σύρσιμο με το δεξί κουμπί πατημένο "
        "δουλεύει)· Shift για τρέξιμο· Διάστημα για άλμα· E για να πάρεις, να ανοίξεις πόρτα ή κλειδαριά· Q πατημένο "
        "και άφησέ το για ρίψη· F για φαγητό· H για να κρυφτείς ή να βγεις· R για τη συσκευή· P παύση· T αποστολές· "
        "F1 αυτή η βοήθεια· Esc κλείνει ένα παράθυρο ή κάνει παύση· Enter: Συνέχεια ή Ξανά· F11 πλήρης οθόνη. "
        "Χειριστήριο: αριστερός μοχλός περπάτημα, δεξιός μοχλός ματιά, A άλμα, Start παύση, B κλείνει ένα παράθυρο "
        "ή κάνει παύση. Esc, Enter, Διάστημα, A ή B κλείνουν μια διαφήμιση μόλις μπορεί να κλείσει. Μενού: Tab, τα "
        "βέλη ή ο σταυρός αλλάζουν κουμπί, Enter ή A το πατά, Esc πίσω.",
    ],
    "tasks": ["Tasks", "Задания", "Aufgaben", "Tâches", "Tareas", "Tarefas", "Missioni", "Zadania", "Görevler",
              "Αποστολές"],
    "goalKey": [
        "Find the key and open the lock with it.",
        "Найди ключ и открой им замок.",
        "Finde den Schlüssel und öffne damit das Schloss.",
        "Trouve la clé et ouvre la serrure avec.",
        "Encuentra la llave y abre la cerradura con ella.",
        "Encontre a chave e abra a fechadura com ela.",
        "Trova la chiave e apri la serratura.",
        "Znajdź klucz i otwórz nim zamek.",
        "Anahtarı bul ve kilidi onunla aç.",
        "Βρες το κλειδί και άνοιξε με αυτό την κλειδαριά.",
    ],
    "goalSwitchOff": [
        "Find the item you need, then go to the device and switch it off.",
        "Найди нужный предмет, подойди к устройству и выключи его.",
        "Finde den Gegenstand, den du brauchst, geh dann zu dem Gerät und schalte es aus.",
        "Trouve l'objet qu'il te faut, puis va jusqu'à l'appareil et éteins-le.",
        "Encuentra el objeto que necesitas, luego ve hasta el aparato y apágalo.",
        "Encontre o item de que precisa, depois vá até o aparelho e desligue-o.",
        "Trova l'oggetto che ti serve, poi raggiungi il dispositivo e spegnilo.",
        "Znajdź potrzebny przedmiot, potem podejdź do urządzenia i je wyłącz.",
        "Gereken eşyayı bul, sonra cihazın yanına git ve onu kapat.",
        "Βρες το αντικείμενο που χρειάζεσαι, μετά πήγαινε στη συσκευή και σβήσ' την.",
    ],
    "goalFinale": [
        "Find the item you need and switch off the device, to end this for good.",
        "Найди нужный предмет и выключи устройство, чтобы покончить с этим навсегда.",
        "Finde den Gegenstand, den du brauchst, und schalte das Gerät aus, um es für immer zu beenden.",
        "Trouve l'objet qu'il te faut et éteins l'appareil pour en finir une bonne fois pour toutes.",
        "Encuentra el objeto que necesitas y apaga el aparato para acabar con esto para siempre.",
        "Encontre o item de que precisa e desligue o aparelho para acabar com isso de vez.",
        "Trova l'oggetto che ti serve e spegni il dispositivo per farla finita una volta per tutte.",
        "Znajdź potrzebny przedmiot i wyłącz urządzenie, aby skończyć z tym na zawsze.",
        "Gereken eşyayı bul ve cihazı kapat; bu iş sonsuza dek bitsin.",
        "Βρες το αντικείμενο που χρειάζεσαι και σβήσε τη συσκευή, για να τελειώσει αυτό για πάντα.",
    ],
    "goalSwitchOn": [
        "Find the item, then take it to the device and switch it on.",
        "Найди предмет, принеси его к устройству и включи его.",
        "Finde den Gegenstand, bring ihn zu dem Gerät und schalte es ein.",
        "Trouve l'objet, apporte-le jusqu'à l'appareil et allume-le.",
        "Encuentra el objeto, llévalo hasta el aparato y enciéndelo.",
        "Encontre o item, leve-o até o aparelho e ligue-o.",
        "Trova l'oggetto, portalo al dispositivo e accendilo.",
        "Znajdź przedmiot, zanieś go do urządzenia i je włącz.",
        "Eşyayı bul, cihaza götür ve onu çalıştır.",
        "Βρες το αντικείμενο, πήγαινέ το στη συσκευή και άναψέ την.",
    ],
    "goalCarryOn": [
        "Carry the item to the device, switch it on and hold out for ten seconds while it works.",
        "Отнеси предмет к устройству, включи его и продержись десять секунд, пока оно работает.",
        "Trag den Gegenstand zu dem Gerät, schalte es ein und halte zehn Sekunden durch, während es läuft.",
        "Porte l'objet jusqu'à l'appareil, allume-le et tiens bon dix secondes pendant qu'il fonctionne.",
        "Lleva el objeto hasta el aparato, enciéndelo y aguanta diez segundos mientras funciona.",
        "Leve o item até o aparelho, ligue-o e aguente dez segundos enquanto ele funciona.",
        "Porta l'oggetto al dispositivo, accendilo e resisti dieci secondi mentre funziona.",
        "Zanieś przedmiot do urządzenia, włącz je i wytrzymaj dziesięć sekund, gdy działa.",
        "Eşyayı cihaza taşı, onu çalıştır ve o çalışırken on saniye dayan.",
        "Μετέφερε το αντικείμενο στη συσκευή, άναψέ την και άντεξε δέκα δευτερόλεπτα όσο λειτουργεί.",
    ],
    "goalLoot": [
        "Find the loot and bring it home.",
        "Найди добычу и принеси её домой.",
        "Finde die Beute und bring sie nach Hause.",
        "Trouve le butin et rapporte-le à la maison.",
        "Encuentra el botín y llévalo a casa.",
        "Encontre o saque e leve-o para casa.",
        "Trova il bottino e portalo a casa.",
        "Znajdź łup i zanieś go do domu.",
        "Ganimeti bul ve eve getir.",
        "Βρες τη λεία και φέρ' τη σπίτι.",
    ],
    "goalEither": [
        "Switch off the device, or find the loot and bring it home.",
        "Выключи устройство или найди добычу и принеси её домой.",
        "Schalte das Gerät aus oder finde die Beute und bring sie nach Hause.",
        "Éteins l'appareil, ou trouve le butin et rapporte-le à la maison.",
        "Apaga el aparato, o encuentra el botín y llévalo a casa.",
        "Desligue o aparelho, ou encontre o saque e leve-o para casa.",
        "Spegni il dispositivo, oppure trova il bottino e portalo a casa.",
        "Wyłącz urządzenie albo znajdź łup i zanieś go do domu.",
        "Cihazı kapat ya da ganimeti bulup eve getir.",
        "Σβήσε τη συσκευή ή βρες τη λεία και φέρ' τη σπίτι.",
    ],
    "levelComplete": ["Level complete!", "Уровень пройден!", "Level geschafft!", "Niveau terminé !",
                      "¡Nivel superado!", "Fase concluída!", "Livello completato!", "Poziom ukończony!",
                      "Bölüm tamamlandı!", "Η πίστα ολοκληρώθηκε!"],
    "winText": ["You got away this time.", "На этот раз тебе удалось уйти.", "Diesmal bist du entkommen.",
                "Cette fois, tu t'en es sorti.", "Esta vez has escapado.", "Desta vez você escapou.",
                "Questa volta sei scappato.", "Tym razem ci się udało.", "Bu sefer kurtuldun.",
                "Αυτή τη φορά τη γλίτωσες."],
    "continue": ["Continue", "Далее", "Weiter", "Continuer", "Continuar", "Continuar", "Continua", "Dalej", "Devam",
                 "Συνέχεια"],
    "caught": ["Caught!", "Попался!", "Erwischt!", "Attrapé !", "¡Te atrapó!", "Pego!", "Preso!", "Złapany!",
               "Yakalandın!", "Σε έπιασε!"],
    "caughtText": [
        "It found you. Try again, and stay out of its sight.",
        "Оно нашло тебя. Попробуй ещё раз и не попадайся ему на глаза.",
        "Es hat dich gefunden. Versuch es noch einmal und bleib außer Sicht.",
        "Il t'a trouvé. Réessaie, et reste hors de sa vue.",
        "Te encontró. Inténtalo de nuevo y no dejes que te vea.",
        "Ele te encontrou. Tente de novo e fique fora da vista dele.",
        "Ti ha trovato. Riprova e resta fuori dalla sua vista.",
        "Znalazło cię. Spróbuj jeszcze raz i nie daj się zobaczyć.",
        "Seni buldu. Yeniden dene ve görüş alanından uzak dur.",
        "Σε βρήκε. Ξαναπροσπάθησε και μείνε μακριά από το βλέμμα του.",
    ],
    "tryAgain": ["Try again", "Ещё раз", "Nochmal", "Réessayer", "Reintentar", "Tentar de novo", "Riprova",
                 "Jeszcze raz", "Tekrar dene", "Ξανά"],
    "intro": [
        "You are not alone in this house. Open the tasks window to see your goal.",
        "Ты в этом доме не один. Открой окно заданий, чтобы узнать цель.",
        "Du bist nicht allein in diesem Haus. Öffne das Aufgabenfenster, um dein Ziel zu sehen.",
        "Tu n'es pas seul dans cette maison. Ouvre la fenêtre des tâches pour voir ton objectif.",
        "No estás solo en esta casa. Abre la ventana de tareas para ver tu objetivo.",
        "Você não está sozinho nesta casa. Abra a janela de tarefas para ver seu objetivo.",
        "Non sei solo in questa casa. Apri la finestra delle missioni per vedere il tuo obiettivo.",
        "Nie jesteś sam w tym domu. Otwórz okno zadań, aby zobaczyć swój cel.",
        "Bu evde yalnız değilsin. Hedefini görmek için görevler penceresini aç.",
        "Δεν είσαι μόνος σε αυτό το σπίτι. Άνοιξε το παράθυρο αποστολών για να δεις τον στόχο σου.",
    ],
    # ---- the exit page ----
    "leaveText": [
        "Hold the back key to quit the game, or return to the menu.",
        "Удерживай кнопку «Назад», чтобы выйти из игры, или вернись в меню.",
        "Halte die Zurück-Taste gedrückt, um das Spiel zu beenden, oder kehre zum Menü zurück.",
        "Maintiens la touche retour pour quitter le jeu, ou reviens au menu.",
        "Mantén pulsada la tecla atrás para salir del juego o vuelve al menú.",
        "Segure a tecla voltar para sair do jogo ou volte ao menu.",
        "Tieni premuto il tasto indietro per uscire dal gioco, oppure torna al menu.",
        "Przytrzymaj przycisk wstecz, aby wyjść z gry, lub wróć do menu.",
        "Oyundan çıkmak için geri tuşunu basılı tut ya da menüye dön.",
        "Κράτα πατημένο το πλήκτρο επιστροφής για να βγεις από το παιχνίδι ή γύρνα στο μενού.",
    ],
    "backToMenu": ["Back to the menu", "В меню", "Zum Menü", "Retour au menu", "Volver al menú", "Voltar ao menu",
                   "Torna al menu", "Wróć do menu", "Menüye dön", "Επιστροφή στο μενού"],
}

# The goal shown in the tasks window of each level (1 to 15), by what wins that level.
LEVEL_GOALS = ["goalKey", "goalSwitchOff", "goalSwitchOff", "goalSwitchOn", "goalKey", "goalLoot", "goalEither",
               "goalLoot", "goalLoot", "goalCarryOn", "goalCarryOn", "goalKey", "goalSwitchOff", "goalLoot",
               "goalFinale"]

HINTS = ["hintHide", "hintThrow", "hintStamina", "hintTasks", "hintKey", "hintSight", "hintMinimap", "hintDesktop"]

for key, row in T.items():
    assert len(row) == len(LANGUAGES), f"{key}: {len(row)} texts"
    assert all(row), f"{key}: an empty text"
