<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>AboutView</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Логотип</translation>
    </message>
    <message>
        <source>ver. </source>
        <translation>версия </translation>
    </message>
    <message>
        <source>Help us improve</source>
        <translation>Помогите нам стать лучше</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Сообщить о проблеме</translation>
    </message>
    <message>
        <source>Rate us</source>
        <translation>Оценить программу</translation>
    </message>
    <message>
        <source>Write to developers</source>
        <translation>Написать разработчикам</translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>Политика конфиденциальности</translation>
    </message>
</context>
<context>
    <name>AccountCreationProgressPage</name>
    <message>
        <source>Your account is ready</source>
        <translation>Аккаунт готов</translation>
    </message>
    <message>
        <source>Your account is being set up</source>
        <translation>Аккаунт настраивается</translation>
    </message>
    <message>
        <source>You are signed in to your business account.</source>
        <translation>Вы вошли в бизнес-аккаунт.</translation>
    </message>
    <message>
        <source>The operator is preparing your numbers and workplaces. This takes a few minutes; you can keep using the program meanwhile.</source>
        <translation>Оператор готовит ваши номера и рабочие места. Это займет несколько минут; пока можно пользоваться программой.</translation>
    </message>
    <message>
        <source>Setting up the account</source>
        <translation>Настройка аккаунта</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>AccountCreationPromptPage</name>
    <message>
        <source>Create Account</source>
        <comment>Header text</comment>
        <translation>Создание аккаунта</translation>
    </message>
    <message>
        <source>This section needs a business account. You&apos;re just two steps away from all features</source>
        <translation>Для этого раздела нужен бизнес-аккаунт. Всего два шага до всех возможностей</translation>
    </message>
    <message>
        <source>You&apos;re just two steps away from all features</source>
        <translation>Всего два шага до всех возможностей</translation>
    </message>
    <message>
        <source>Numbers of your own and workplaces for the team</source>
        <translation>Собственные номера и рабочие места для команды</translation>
    </message>
    <message>
        <source>Call history and call records kept for the company</source>
        <translation>История и журнал звонков всей компании</translation>
    </message>
    <message>
        <source>Your bundle, balance and payments in one place</source>
        <translation>Тариф, баланс и платежи в одном месте</translation>
    </message>
    <message>
        <source>Create Account</source>
        <comment>Button text</comment>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>See what you get</source>
        <translation>Что вы получите</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
</context>
<context>
    <name>AccountCreationStub</name>
    <message>
        <source>Your account is being set up</source>
        <translation>Аккаунт настраивается</translation>
    </message>
    <message>
        <source>The operator is preparing your numbers and workplaces. You will be signed in to the new account as soon as it is ready.</source>
        <translation>Оператор готовит ваши номера и рабочие места. Как только аккаунт будет готов, вы войдете в него автоматически.</translation>
    </message>
    <message>
        <source>Setting up the account</source>
        <translation>Настройка аккаунта</translation>
    </message>
    <message>
        <source>Show progress</source>
        <translation>Ход настройки</translation>
    </message>
    <message>
        <source>Create Account</source>
        <comment>Button text</comment>
        <translation>Создать аккаунт</translation>
    </message>
</context>
<context>
    <name>AccountCreationView</name>
    <message>
        <source>Account created</source>
        <translation>Аккаунт создан</translation>
    </message>
    <message>
        <source>The operator is now setting up your numbers and workplaces.</source>
        <translation>Оператор настраивает ваши номера и рабочие места.</translation>
    </message>
    <message>
        <source>You will be signed in to your business account as soon as it is ready.</source>
        <translation>Как только бизнес-аккаунт будет готов, вы войдете в него автоматически.</translation>
    </message>
</context>
<context>
    <name>AccountInfoView</name>
    <message>
        <source>Visit our web portal to sign a communication service contract.</source>
        <translation>Подпишите договор на услуги связи на нашем портале.</translation>
    </message>
    <message>
        <source> Days left to sign: %1</source>
        <translation> Дней на подписание: %1</translation>
    </message>
    <message>
        <source> Today is the last day to sign.</source>
        <translation> Сегодня последний день для подписания.</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Физическое лицо</translation>
    </message>
    <message>
        <source>Juridical</source>
        <translation>Юридическое лицо</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Аванс</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Кредит</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Не определена</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Registration...</source>
        <translation>Регистрация...</translation>
    </message>
    <message>
        <source>Financial blocking</source>
        <translation>Финансовая блокировка</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокирован</translation>
    </message>
    <message>
        <source>No number</source>
        <translation>Нет номера</translation>
    </message>
    <message>
        <source>No contract</source>
        <translation>Нет договора</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Calls are stopped until the balance is topped up.</source>
        <translation>Звонки остановлены до пополнения баланса.</translation>
    </message>
    <message>
        <source>The account is blocked. Contact support to find out why.</source>
        <translation>Аккаунт заблокирован. Узнайте причину в поддержке.</translation>
    </message>
    <message>
        <source>Choose the company&apos;s phone number to start calling.</source>
        <translation>Выберите номер телефона компании, чтобы начать звонить.</translation>
    </message>
    <message>
        <source>Recharge the ballance</source>
        <translation>Пополнить баланс</translation>
    </message>
    <message>
        <source>Choose number</source>
        <translation>Выбрать номер</translation>
    </message>
    <message>
        <source>Visit web portal</source>
        <translation>Перейти на портал</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Personal account</source>
        <translation>Лицевой счет</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Клиент</translation>
    </message>
    <message>
        <source>Created at</source>
        <translation>Дата создания</translation>
    </message>
    <message>
        <source>Payment scheme</source>
        <translation>Схема оплаты</translation>
    </message>
    <message>
        <source>Credit limit</source>
        <translation>Кредитный лимит</translation>
    </message>
</context>
<context>
    <name>ActivationView</name>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Notifications of incoming calls cannot be received; outgoing calls keep working.</source>
        <translation>Уведомления о входящих звонках не приходят; исходящие звонки работают.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Use the login and password of your business account</source>
        <translation>Введите логин и пароль бизнес-аккаунта</translation>
    </message>
    <message>
        <source>Remove account</source>
        <translation>Удалить аккаунт</translation>
    </message>
    <message>
        <source>Are you sure you want remove account?</source>
        <translation>Удалить аккаунт?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>name@company.com</source>
        <translation>name@company.ru</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Скрыть пароль</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Don&apos;t have an account?</source>
        <translation>Нет аккаунта?</translation>
    </message>
    <message>
        <source>Select ZONE</source>
        <translation>Выбрать ЗОНУ</translation>
    </message>
    <message>
        <source>Server zone</source>
        <translation>Зона сервера</translation>
    </message>
    <message>
        <source>ver. %1</source>
        <translation>версия %1</translation>
    </message>
</context>
<context>
    <name>AddWorkplaceErrorsFields</name>
    <message>
        <source>Invalid format</source>
        <translation>Неверный формат</translation>
    </message>
    <message>
        <source>This field is required</source>
        <translation>Обязательное поле</translation>
    </message>
    <message>
        <source>This Email already in use</source>
        <translation>Этот e-mail уже используется</translation>
    </message>
    <message>
        <source>This Email already in use as administrator</source>
        <translation>Этот e-mail уже используется администратором</translation>
    </message>
    <message>
        <source>This extention already in use</source>
        <translation>Этот добавочный номер уже занят</translation>
    </message>
    <message>
        <source>Wrong permission</source>
        <translation>Недопустимые права</translation>
    </message>
    <message>
        <source>Name exists</source>
        <translation>Такое имя уже есть</translation>
    </message>
    <message>
        <source>Wrong password pattern</source>
        <translation>Пароль не соответствует требованиям</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>AnalyticsFilterView</name>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Call Date Range</source>
        <translation>Период звонков</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Свой период</translation>
    </message>
    <message>
        <source>Call Dynamics</source>
        <translation>Динамика звонков</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Пользователи</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Exclude calls from deleted users</source>
        <translation>Без звонков удаленных пользователей</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
</context>
<context>
    <name>AnalyticsTableItem</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Вход.</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Исх.</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Пропущ.</translation>
    </message>
</context>
<context>
    <name>AnalyticsView</name>
    <message>
        <source>Other calls</source>
        <translation>Прочие звонки</translation>
    </message>
    <message>
        <source>Calls statistics which does not refer to active workplaces.</source>
        <translation>Статистика звонков, не относящихся к действующим рабочим местам.</translation>
    </message>
    <message>
        <source>OK got it!</source>
        <translation>Понятно</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Отчеты</translation>
    </message>
    <message>
        <source>About these reports</source>
        <translation>Об отчетах</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Call statistics</source>
        <translation>Статистика звонков</translation>
    </message>
    <message>
        <source>Only external calls (incoming accepted, outgoing, incoming missed) are shown here.</source>
        <translation>Здесь учитываются только внешние звонки: принятые входящие, исходящие и пропущенные входящие.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>ApplicationView</name>
    <message>
        <source>authorization</source>
        <extracomment>A usage-statistics screen name, never shown: keep it as written.</extracomment>
        <translation>authorization</translation>
    </message>
    <message>
        <source>firstLaunch</source>
        <extracomment>A usage-statistics screen name, never shown: keep it as written.</extracomment>
        <translation>firstLaunch</translation>
    </message>
    <message>
        <source>registration</source>
        <extracomment>A usage-statistics screen name, never shown: keep it as written.</extracomment>
        <translation>registration</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Login details</source>
        <translation>Данные для входа</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Error initializing push notifications. Incoming calls are limited.</source>
        <translation>Не удалось включить push-уведомления. Входящие звонки ограничены.</translation>
    </message>
    <message>
        <source>Your geolocation access is disabled</source>
        <translation>Доступ к геолокации отключен</translation>
    </message>
    <message>
        <source>To make calls, you must enable the geolocation transfer feature in the control panel</source>
        <translation>Чтобы звонить, включите передачу геолокации в панели управления</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>AttentionLogoutView</name>
    <message>
        <source>Log out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Signing out…</source>
        <translation>Выход…</translation>
    </message>
    <message>
        <source>Could not sign out. Try again.</source>
        <translation>Не удалось выйти. Повторите попытку.</translation>
    </message>
    <message>
        <source>No network connection. Try again later.</source>
        <translation>Нет соединения с сетью. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>Calls to your numbers will no longer reach this computer until you sign in again.</source>
        <translation>Звонки на ваши номера не будут поступать на этот компьютер, пока вы снова не войдете.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>AudioDevices</name>
    <message>
        <source>Same as System (%1)</source>
        <translation>Как в системе (%1)</translation>
    </message>
</context>
<context>
    <name>AutoFaqView</name>
    <message>
        <source>Support chat</source>
        <translation>Чат поддержки</translation>
    </message>
</context>
<context>
    <name>Badge</name>
    <message numerus="yes">
        <source>%n new</source>
        <translation>
            <numerusform>%n новое</numerusform>
            <numerusform>%n новых</numerusform>
            <numerusform>%n новых</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BlacklistMaskRow</name>
    <message>
        <source>Selected</source>
        <translation>Выбрано</translation>
    </message>
    <message>
        <source>Unlock number</source>
        <translation>Разблокировать номер</translation>
    </message>
</context>
<context>
    <name>BlacklistNumberList</name>
    <message>
        <source>Selected</source>
        <translation>Выбрано</translation>
    </message>
    <message>
        <source>Updating numbers list...</source>
        <translation>Обновление списка номеров...</translation>
    </message>
</context>
<context>
    <name>BlacklistView</name>
    <message>
        <source>Network error</source>
        <translation>Ошибка сети</translation>
    </message>
    <message>
        <source>An unexpected network error occurred, should we try again?</source>
        <translation>Произошла непредвиденная ошибка сети. Повторить?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Blacklist</source>
        <translation>Черный список</translation>
    </message>
    <message>
        <source>Block %1</source>
        <translation>Заблокировать %1</translation>
    </message>
    <message>
        <source>Landline</source>
        <translation>Городские</translation>
    </message>
    <message>
        <source>Toll-free</source>
        <translation>8-800</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Мобильные</translation>
    </message>
    <message>
        <source>This phone number will be added to the blacklist for all purchased numbers!</source>
        <translation>Этот номер попадет в черный список всех купленных номеров!</translation>
    </message>
    <message>
        <source>You need to buy a number to manage the landline numbers blacklist.</source>
        <translation>Чтобы вести черный список городских номеров, купите номер.</translation>
    </message>
    <message>
        <source>You need to buy a number to manage the tollfree numbers blacklist.</source>
        <translation>Чтобы вести черный список номеров 8-800, купите номер.</translation>
    </message>
    <message>
        <source>You need to buy a number to manage the mobile numbers blacklist.</source>
        <translation>Чтобы вести черный список мобильных номеров, купите номер.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>BundleListView</name>
    <message>
        <source>Change bundle</source>
        <translation>Сменить тариф</translation>
    </message>
    <message>
        <source>Switch the company to the bundle &quot;%1&quot;? The change takes effect from the next billing period.</source>
        <translation>Перевести компанию на тариф «%1»? Смена вступит в силу со следующего расчетного периода.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Перейти</translation>
    </message>
    <message>
        <source>Bundle not changed</source>
        <translation>Тариф не изменен</translation>
    </message>
    <message>
        <source>The server did not take the change. Check the connection and try again.</source>
        <translation>Сервер не принял изменение. Проверьте соединение и повторите попытку.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Подробнее о тарифе %1</translation>
    </message>
    <message>
        <source>Switch to %1</source>
        <translation>Перейти на тариф %1</translation>
    </message>
    <message>
        <source>No other bundles on offer</source>
        <translation>Других тарифов нет</translation>
    </message>
    <message>
        <source>When the operator offers other bundles, they are listed here.</source>
        <translation>Когда оператор предложит другие тарифы, они появятся здесь.</translation>
    </message>
</context>
<context>
    <name>BundleView</name>
    <message>
        <source>Prices</source>
        <translation>Цены</translation>
    </message>
    <message>
        <source>Included</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Nothing more is included</source>
        <translation>Больше ничего не включено</translation>
    </message>
    <message>
        <source>The bundle has no included minutes, numbers or workplaces.</source>
        <translation>В тариф не включены минуты, номера или рабочие места.</translation>
    </message>
</context>
<context>
    <name>BuyNumberView</name>
    <message>
        <source>No network connection. Check it and try again.</source>
        <translation>Нет соединения с сетью. Проверьте его и повторите попытку.</translation>
    </message>
    <message>
        <source>Something went wrong at the operator. Try again.</source>
        <translation>Ошибка на стороне оператора. Повторите попытку.</translation>
    </message>
    <message>
        <source>New toll-free number</source>
        <translation>Новый номер 8-800</translation>
    </message>
    <message>
        <source>New mobile number</source>
        <translation>Новый мобильный номер</translation>
    </message>
    <message>
        <source>New number</source>
        <translation>Новый номер</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Регион</translation>
    </message>
    <message>
        <source>Loading regions...</source>
        <translation>Загрузка регионов...</translation>
    </message>
    <message>
        <source>No regions offered</source>
        <translation>Нет доступных регионов</translation>
    </message>
    <message>
        <source>Numbers on offer</source>
        <translation>Доступные номера</translation>
    </message>
    <message>
        <source>Connection %1, then %2 a month</source>
        <translation>Подключение %1, затем %2 в месяц</translation>
    </message>
    <message>
        <source>No numbers on offer</source>
        <translation>Нет доступных номеров</translation>
    </message>
    <message>
        <source>Choose another region or try again later.</source>
        <translation>Выберите другой регион или повторите попытку позже.</translation>
    </message>
    <message>
        <source>Other numbers</source>
        <translation>Другие номера</translation>
    </message>
    <message>
        <source>Reserving...</source>
        <translation>Бронирование...</translation>
    </message>
    <message>
        <source>Buy the number</source>
        <translation>Купить номер</translation>
    </message>
</context>
<context>
    <name>CallerNumberRow</name>
    <message>
        <source>Caller number</source>
        <translation>Номер для исходящих</translation>
    </message>
</context>
<context>
    <name>CameraView</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Take a photo</source>
        <translation>Фото с камеры</translation>
    </message>
    <message>
        <source>Camera access required</source>
        <translation>Нужен доступ к камере</translation>
    </message>
    <message>
        <source>Access to camera is required to take photo</source>
        <translation>Чтобы сделать фото, разрешите доступ к камере</translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The photo was not taken</source>
        <translation>Не удалось сделать фото</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Choose a picture</source>
        <translation>Выбор изображения</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp *.gif *.webp)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>No camera found</source>
        <translation>Камера не найдена</translation>
    </message>
    <message>
        <source>Connect a camera, or choose a picture file for your photo.</source>
        <translation>Подключите камеру или выберите файл изображения.</translation>
    </message>
    <message>
        <source>Take photo</source>
        <translation>Сделать фото</translation>
    </message>
</context>
<context>
    <name>CloudCallMenu</name>
    <message>
        <source>Contact card</source>
        <translation>Карточка контакта</translation>
    </message>
    <message>
        <source>Copy number</source>
        <translation>Скопировать номер</translation>
    </message>
    <message>
        <source>Save as contact</source>
        <translation>Сохранить в контакты</translation>
    </message>
</context>
<context>
    <name>CloudCallRow</name>
    <message>
        <source>Missed call</source>
        <translation>Пропущенный звонок</translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation>Исходящий звонок</translation>
    </message>
    <message>
        <source>Internal call</source>
        <translation>Внутренний звонок</translation>
    </message>
    <message>
        <source>Forwarded call</source>
        <translation>Переадресованный звонок</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Входящий звонок</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Pause recording</source>
        <translation>Приостановить запись</translation>
    </message>
    <message>
        <source>Play recording</source>
        <translation>Прослушать запись</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Еще</translation>
    </message>
</context>
<context>
    <name>CloudHistoryView</name>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Something went wrong</source>
        <translation>Что-то пошло не так</translation>
    </message>
    <message>
        <source>Failed to get call history</source>
        <translation>Не удалось загрузить историю звонков</translation>
    </message>
    <message>
        <source>Failed to get record</source>
        <translation>Не удалось загрузить запись</translation>
    </message>
    <message>
        <source>Failed to save record</source>
        <translation>Не удалось сохранить запись</translation>
    </message>
    <message>
        <source>Call recording is not available</source>
        <translation>Запись разговоров недоступна</translation>
    </message>
    <message>
        <source>Call recording is not available at the moment. 
It is necessary to enable the recording of conversations on the portal</source>
        <translation>Запись разговоров сейчас недоступна. 
Включите запись разговоров на портале</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Recents</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Пропущенные</translation>
    </message>
    <message>
        <source>Search by name or number</source>
        <translation>Поиск по имени или номеру</translation>
    </message>
    <message>
        <source>Search calls</source>
        <translation>Поиск звонков</translation>
    </message>
    <message>
        <source>Search missed calls</source>
        <translation>Поиск пропущенных</translation>
    </message>
    <message>
        <source>No results found.</source>
        <translation>Ничего не найдено.</translation>
    </message>
    <message>
        <source>There’s no call history yet.</source>
        <translation>История звонков пока пуста.</translation>
    </message>
    <message>
        <source>You can make free call to support and learn more about services and facilities.</source>
        <translation>Позвоните в поддержку бесплатно и узнайте больше об услугах и возможностях.</translation>
    </message>
    <message>
        <source>Call support</source>
        <translation>Позвонить в поддержку</translation>
    </message>
    <message>
        <source>There’s nothing here yet.</source>
        <translation>Здесь пока пусто.</translation>
    </message>
    <message>
        <source>You haven’t missed any calls. Hooray!</source>
        <translation>Пропущенных звонков нет. Ура!</translation>
    </message>
    <message>
        <source>Your calls will be here</source>
        <translation>Здесь будут ваши звонки</translation>
    </message>
    <message>
        <source>Create a business account to keep your company&apos;s calls and their recordings in the cloud.</source>
        <translation>Создайте бизнес-аккаунт, чтобы хранить звонки компании и записи разговоров в облаке.</translation>
    </message>
</context>
<context>
    <name>CloudRecordPlayer</name>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Next recording</source>
        <translation>Следующая запись</translation>
    </message>
    <message>
        <source>Load again</source>
        <translation>Загрузить снова</translation>
    </message>
    <message>
        <source>Save recording</source>
        <translation>Сохранить запись</translation>
    </message>
    <message>
        <source>Close player</source>
        <translation>Закрыть проигрыватель</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
</context>
<context>
    <name>CommandLineParser</name>
    <message>
        <source>Running several instances of application at the same time</source>
        <translation>Запуск нескольких копий программы одновременно</translation>
    </message>
    <message>
        <source>Debug product application settings file</source>
        <translation>Файл отладочных настроек продукта</translation>
    </message>
    <message>
        <source>Number to dial</source>
        <translation>Номер для набора</translation>
    </message>
</context>
<context>
    <name>ConnectionPanel</name>
    <message>
        <source>Connecting to the phone line…</source>
        <translation>Подключение к телефонной линии…</translation>
    </message>
    <message>
        <source>Your account is being set up…</source>
        <translation>Аккаунт настраивается…</translation>
    </message>
    <message>
        <source>Your account is blocked. Calls are not available.</source>
        <translation>Аккаунт заблокирован. Звонки недоступны.</translation>
    </message>
    <message>
        <source>Your account is blocked for non-payment. Top up the balance to call.</source>
        <translation>Аккаунт заблокирован за неуплату. Пополните баланс, чтобы звонить.</translation>
    </message>
    <message>
        <source>The phone line cannot be reached. Check your network.</source>
        <translation>Телефонная линия недоступна. Проверьте сеть.</translation>
    </message>
    <message>
        <source>Calls are not available right now.</source>
        <translation>Звонки сейчас недоступны.</translation>
    </message>
    <message>
        <source>The server is not answering properly. Trying again…</source>
        <translation>Сервер отвечает с ошибками. Повторная попытка…</translation>
    </message>
    <message>
        <source>The server refuses this account&apos;s requests. If this goes on, ask your administrator.</source>
        <translation>Сервер отклоняет запросы этого аккаунта. Если это продолжится, обратитесь к администратору.</translation>
    </message>
</context>
<context>
    <name>ContactCallsHistoryView</name>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 ч %2 мин</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 сек</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Missed call</source>
        <translation>Пропущенный звонок</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Входящий звонок</translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation>Исходящий звонок</translation>
    </message>
    <message>
        <source>There&apos;s no call history yet.</source>
        <translation>История звонков пока пуста.</translation>
    </message>
</context>
<context>
    <name>ContactNumberLine</name>
    <message>
        <source>Copy number</source>
        <translation>Скопировать номер</translation>
    </message>
    <message>
        <source>Call %1</source>
        <translation>Позвонить на %1</translation>
    </message>
</context>
<context>
    <name>ContactProfileView</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Редактирование</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the workplace?</source>
        <translation>Удалить рабочее место?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Connection error. Try again later</source>
        <translation>Ошибка соединения. Повторите попытку позже</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Контакт</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Delete workplace</source>
        <translation>Удалить рабочее место</translation>
    </message>
    <message>
        <source>Contact not found</source>
        <translation>Контакт не найден</translation>
    </message>
    <message>
        <source>It may have been removed.</source>
        <translation>Возможно, он был удален.</translation>
    </message>
    <message>
        <source>This is your workplace</source>
        <translation>Это ваше рабочее место</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Номера</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Calls history</source>
        <translation>История звонков</translation>
    </message>
</context>
<context>
    <name>ContactRow</name>
    <message>
        <source>Hide numbers</source>
        <translation>Скрыть номера</translation>
    </message>
    <message>
        <source>Show numbers</source>
        <translation>Показать номера</translation>
    </message>
    <message>
        <source>Call %1</source>
        <translation>Позвонить: %1</translation>
    </message>
</context>
<context>
    <name>ContactSearchField</name>
    <message>
        <source>Search contacts</source>
        <translation>Поиск контактов</translation>
    </message>
    <message>
        <source>Search by name or number</source>
        <translation>Поиск по имени или номеру</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Очистить поиск</translation>
    </message>
</context>
<context>
    <name>ContactSkeletonRows</name>
    <message>
        <source>Searching</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>ContactsOfficeList</name>
    <message>
        <source>Work contacts</source>
        <translation>Рабочие контакты</translation>
    </message>
    <message>
        <source>Create new workplace</source>
        <translation>Создать рабочее место</translation>
    </message>
    <message>
        <source>Being set up: %1%</source>
        <translation>Настройка: %1%</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Еще</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Редактирование</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>No contacts found</source>
        <translation>Контакты не найдены</translation>
    </message>
    <message>
        <source>There’s no contacts here yet.</source>
        <translation>Здесь пока нет контактов.</translation>
    </message>
    <message>
        <source>Try another name or part of a number.</source>
        <translation>Попробуйте другое имя или часть номера.</translation>
    </message>
    <message>
        <source>Create new workplaces to make free calls between your group.</source>
        <translation>Создайте рабочие места, чтобы бесплатно звонить друг другу.</translation>
    </message>
    <message>
        <source>The company’s contacts could not be loaded.</source>
        <translation>Не удалось загрузить контакты компании.</translation>
    </message>
    <message>
        <source>Check the connection and try again.</source>
        <translation>Проверьте подключение и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>ContactsPersonalList</name>
    <message>
        <source>Personal contacts</source>
        <translation>Личные контакты</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>No contacts found</source>
        <translation>Контакты не найдены</translation>
    </message>
    <message>
        <source>Create a contact list in your phone.</source>
        <translation>Создайте список контактов в телефоне.</translation>
    </message>
</context>
<context>
    <name>ContactsView</name>
    <message>
        <source>Contacts</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the contact?</source>
        <translation>Удалить контакт?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Connection error. Try again later</source>
        <translation>Ошибка соединения. Повторите попытку позже</translation>
    </message>
    <message>
        <source>Reload workplaces</source>
        <translation>Обновить рабочие места</translation>
    </message>
    <message>
        <source>Create new workplace</source>
        <translation>Создать рабочее место</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Рабочие</translation>
    </message>
    <message>
        <source>Personal</source>
        <translation>Личные</translation>
    </message>
    <message>
        <source>Back to contact</source>
        <translation>Назад к контакту</translation>
    </message>
    <message>
        <source>The list of colleagues is refreshed with this button</source>
        <translation>Эта кнопка обновляет список коллег</translation>
    </message>
    <message>
        <source>Your team will be here</source>
        <translation>Здесь будет ваша команда</translation>
    </message>
    <message>
        <source>Create a business account to give your colleagues workplaces and call them free of charge.</source>
        <translation>Создайте бизнес-аккаунт, чтобы выдать коллегам рабочие места и звонить им бесплатно.</translation>
    </message>
    <message>
        <source>Add a workplace for a new colleague here</source>
        <translation>Здесь добавляется рабочее место для нового сотрудника</translation>
    </message>
</context>
<context>
    <name>CropImageView</name>
    <message>
        <source>Move and scale</source>
        <translation>Переместите и масштабируйте</translation>
    </message>
    <message>
        <source>Photo access required</source>
        <translation>Нужен доступ к фото</translation>
    </message>
    <message>
        <source>Access to saved photos is required to use image</source>
        <translation>Чтобы использовать изображение, разрешите доступ к сохраненным фото</translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Повернуть</translation>
    </message>
    <message>
        <source>The picture cannot be opened</source>
        <translation>Не удалось открыть изображение</translation>
    </message>
    <message>
        <source>Choose another picture.</source>
        <translation>Выберите другое изображение.</translation>
    </message>
    <message>
        <source>Retake</source>
        <translation>Переснять</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Use photo</source>
        <translation>Использовать фото</translation>
    </message>
</context>
<context>
    <name>CurrentCallsView</name>
    <message>
        <source>Incoming call</source>
        <translation>Входящий звонок</translation>
    </message>
    <message>
        <source>Calling…</source>
        <translation>Вызов…</translation>
    </message>
    <message>
        <source>On hold · %1</source>
        <translation>На удержании · %1</translation>
    </message>
    <message>
        <source>Call ended</source>
        <translation>Звонок завершен</translation>
    </message>
    <message>
        <source>Good connection</source>
        <translation>Хорошая связь</translation>
    </message>
    <message>
        <source>Fair connection</source>
        <translation>Средняя связь</translation>
    </message>
    <message>
        <source>Poor connection</source>
        <translation>Плохая связь</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Конференция</translation>
    </message>
</context>
<context>
    <name>CustomRangeCalendar</name>
    <message>
        <source>Previous month</source>
        <translation>Предыдущий месяц</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Следующий месяц</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>DateStringUtils</name>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Вчера</translation>
    </message>
    <message>
        <source>Day before yesterday</source>
        <translation>Позавчера</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестный</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>вчера</translation>
    </message>
</context>
<context>
    <name>DateTimeFormatter</name>
    <message>
        <source>%1 min</source>
        <translation>%1 мин</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 сек</translation>
    </message>
</context>
<context>
    <name>DevelopersPopup</name>
    <message>
        <source>For developers</source>
        <translation>Для разработчиков</translation>
    </message>
    <message>
        <source>SIP LOGS COUNT</source>
        <translation>ЧИСЛО ЖУРНАЛОВ SIP</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Один</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Два</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Три</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Четыре</translation>
    </message>
    <message>
        <source>Five</source>
        <translation>Пять</translation>
    </message>
    <message>
        <source>The log files could not be sent.</source>
        <translation>Не удалось отправить журналы.</translation>
    </message>
    <message>
        <source>WAIT…</source>
        <translation>ПОДОЖДИТЕ…</translation>
    </message>
    <message>
        <source>SEND LOG FILES</source>
        <translation>ОТПРАВИТЬ ЖУРНАЛЫ</translation>
    </message>
    <message>
        <source>MAKE CRASH</source>
        <translation>ВЫЗВАТЬ СБОЙ</translation>
    </message>
</context>
<context>
    <name>DtmfNumberPadView</name>
    <message>
        <source>Hide keypad</source>
        <translation>Скрыть клавиши</translation>
    </message>
</context>
<context>
    <name>EditNumberView</name>
    <message>
        <source>Edit Number</source>
        <translation>Изменить номер</translation>
    </message>
    <message>
        <source>Error occured while updating number description</source>
        <translation>Не удалось изменить описание номера</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Edit number</source>
        <translation>Изменить номер</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Reception, sales, support...</source>
        <translation>Приемная, продажи, поддержка...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
</context>
<context>
    <name>EditOwnWorkplaceView</name>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Conection error</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Network connection aborted</source>
        <translation>Соединение с сетью прервано</translation>
    </message>
    <message>
        <source>My workplace</source>
        <translation>Мое рабочее место</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>This account has no workplace to change. A business account has one.</source>
        <translation>У этой учётной записи нет рабочего места, которое можно изменить. Оно есть у бизнес-аккаунта.</translation>
    </message>
</context>
<context>
    <name>EditWorkplaceView</name>
    <message>
        <source>New workplace</source>
        <translation>Новое рабочее место</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Conection error</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Network connection aborted</source>
        <translation>Соединение с сетью прервано</translation>
    </message>
    <message>
        <source>Loading the workplace...</source>
        <translation>Загрузка рабочего места...</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
</context>
<context>
    <name>ErrorBanner</name>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>FAQView</name>
    <message>
        <source>the web portal</source>
        <translation>веб-портале</translation>
    </message>
    <message>
        <source>How do I add an employee?</source>
        <translation>Как добавить сотрудника?</translation>
    </message>
    <message>
        <source>Create a workplace for the employee on the Contacts tab or on %1. The employee signs in with the workplace&apos;s login and password.</source>
        <translation>Создайте рабочее место для сотрудника на вкладке «Контакты» или на %1. Сотрудник входит с логином и паролем рабочего места.</translation>
    </message>
    <message>
        <source>How do I buy another number?</source>
        <translation>Как купить еще один номер?</translation>
    </message>
    <message>
        <source>Open your profile and choose the company&apos;s number, or order one on %1.</source>
        <translation>Откройте профиль и выберите номер компании или закажите его на %1.</translation>
    </message>
    <message>
        <source>Which number do people see when I call?</source>
        <translation>Какой номер видят, когда я звоню?</translation>
    </message>
    <message>
        <source>The caller number chosen on your profile. An administrator decides which numbers a workplace may show.</source>
        <translation>Номер для исходящих, выбранный в профиле. Администратор решает, какие номера может показывать рабочее место.</translation>
    </message>
    <message>
        <source>How do I top up the balance?</source>
        <translation>Как пополнить баланс?</translation>
    </message>
    <message>
        <source>Administrators see the balance on the profile and pay by card from there.</source>
        <translation>Администраторы видят баланс в профиле и оттуда же оплачивают картой.</translation>
    </message>
    <message>
        <source>Why can I not hear the other party?</source>
        <translation>Почему я не слышу собеседника?</translation>
    </message>
    <message>
        <source>Check the microphone and speaker chosen in Settings and that no other program holds them. If it goes on, report the problem from the About page.</source>
        <translation>Проверьте микрофон и динамик, выбранные в настройках, и что их не заняла другая программа. Если не помогло, сообщите о проблеме на странице «О программе».</translation>
    </message>
    <message>
        <source>Can I use the program on several computers?</source>
        <translation>Можно ли работать на нескольких компьютерах?</translation>
    </message>
    <message>
        <source>Yes: sign in with the same workplace. Calls ring wherever you are signed in.</source>
        <translation>Да: войдите с тем же рабочим местом. Звонки поступают везде, где выполнен вход.</translation>
    </message>
    <message>
        <source>Where are my call recordings?</source>
        <translation>Где записи моих разговоров?</translation>
    </message>
    <message>
        <source>Recordings of the company&apos;s calls are listed with the call records, where administrators can play and save them.</source>
        <translation>Записи разговоров компании находятся в журнале звонков, где администраторы могут их прослушать и сохранить.</translation>
    </message>
    <message>
        <source>F.A.Q</source>
        <translation>Вопросы и ответы</translation>
    </message>
    <message>
        <source>Questions and answers</source>
        <translation>Вопросы и ответы</translation>
    </message>
</context>
<context>
    <name>GeolocationWarningView</name>
    <message>
        <source>Location is not available</source>
        <translation>Геолокация недоступна</translation>
    </message>
    <message>
        <source>Turn on location and allow it for this program in the system settings.</source>
        <translation>Включите геолокацию и разрешите ее этой программе в настройках системы.</translation>
    </message>
    <message>
        <source>Location settings</source>
        <translation>Настройки геолокации</translation>
    </message>
    <message>
        <source>Permission settings</source>
        <translation>Настройки разрешений</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>GuideBatteryHelpView</name>
    <message>
        <source>Staying reachable</source>
        <translation>Всегда на связи</translation>
    </message>
    <message>
        <source>Keep the program running</source>
        <translation>Не закрывайте программу</translation>
    </message>
    <message>
        <source>Closing the window keeps the program in the system tray, so calls still reach you. Start at login can be switched on in the settings.</source>
        <translation>Закрытое окно оставляет программу в системном трее, и звонки до вас доходят. Запуск при входе в систему включается в настройках.</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>Calls need an internet connection that lets voice through: UDP ports 10000 to 60000 must be open.</source>
        <translation>Для звонков нужен интернет, пропускающий голос: порты UDP с 10000 по 60000 должны быть открыты.</translation>
    </message>
    <message>
        <source>Headset</source>
        <translation>Гарнитура</translation>
    </message>
    <message>
        <source>Choose your microphone and speaker in the settings; the program remembers them.</source>
        <translation>Выберите микрофон и динамик в настройках; программа их запомнит.</translation>
    </message>
</context>
<context>
    <name>GuideGeneralView</name>
    <message>
        <source>Calls</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Making a call</source>
        <translation>Как позвонить</translation>
    </message>
    <message>
        <source>Open the number pad, type or paste a number and press Enter, or call a colleague from Contacts. Digits after a comma are sent as tones once the call is answered.</source>
        <translation>Откройте клавиатуру, наберите или вставьте номер и нажмите Enter или позвоните коллеге из контактов. Цифры после запятой отправляются тонами, когда на звонок ответят.</translation>
    </message>
    <message>
        <source>During a call</source>
        <translation>Во время звонка</translation>
    </message>
    <message>
        <source>Hold, mute, send tones, transfer the call to another number or colleague, or add more people to a conference.</source>
        <translation>Удерживайте звонок, выключайте звук, отправляйте тоны, переводите звонок на другой номер или коллеге или добавляйте участников в конференцию.</translation>
    </message>
    <message>
        <source>Several calls</source>
        <translation>Несколько звонков</translation>
    </message>
    <message>
        <source>A second call can ring while you talk: answer it and the first one is held.</source>
        <translation>Во время разговора может поступить второй звонок: ответьте, и первый будет удержан.</translation>
    </message>
</context>
<context>
    <name>GuideSectionView</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>GuideView</name>
    <message>
        <source>Guide</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Добро пожаловать</translation>
    </message>
    <message>
        <source>What&apos;s new</source>
        <translation>Что нового</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Staying reachable</source>
        <translation>Всегда на связи</translation>
    </message>
</context>
<context>
    <name>GuideWelcomeView</name>
    <message>
        <source>Welcome</source>
        <translation>Добро пожаловать</translation>
    </message>
    <message>
        <source>Your office line on this computer</source>
        <translation>Ваша офисная линия на этом компьютере</translation>
    </message>
    <message>
        <source>Calls you make from here show your company&apos;s number, and calls to your workplace ring here too.</source>
        <translation>При звонках отсюда собеседник видит номер компании, а звонки на ваше рабочее место поступают сюда.</translation>
    </message>
    <message>
        <source>Colleagues at hand</source>
        <translation>Коллеги под рукой</translation>
    </message>
    <message>
        <source>The Contacts tab lists everyone in your company with their numbers; one click calls them.</source>
        <translation>На вкладке «Контакты» все сотрудники компании с номерами; позвонить можно одним нажатием.</translation>
    </message>
    <message>
        <source>Every call remembered</source>
        <translation>Все звонки под рукой</translation>
    </message>
    <message>
        <source>The Calls tab keeps your calls, marks the missed ones and calls back with one click.</source>
        <translation>Вкладка «Звонки» хранит ваши звонки, отмечает пропущенные и перезванивает одним нажатием.</translation>
    </message>
    <message>
        <source>Your company&apos;s account</source>
        <translation>Аккаунт вашей компании</translation>
    </message>
    <message>
        <source>As an administrator you also manage workplaces, numbers, tariffs and payments from your profile.</source>
        <translation>Как администратор вы управляете рабочими местами, номерами, тарифами и платежами из профиля.</translation>
    </message>
</context>
<context>
    <name>GuideWhatsNewView</name>
    <message>
        <source>What&apos;s new</source>
        <translation>Что нового</translation>
    </message>
    <message>
        <source>Saved accounts</source>
        <translation>Сохраненные аккаунты</translation>
    </message>
    <message>
        <source>Accounts you signed in with are kept on the sign-in page: pick one to sign in again.</source>
        <translation>Аккаунты, с которыми вы входили, сохраняются на странице входа: выберите нужный, чтобы войти снова.</translation>
    </message>
    <message>
        <source>Clear connection state</source>
        <translation>Понятное состояние связи</translation>
    </message>
    <message>
        <source>A line above your tabs tells you when your phone line is connecting or cannot be reached.</source>
        <translation>Строка над вкладками сообщает, когда линия подключается или недоступна.</translation>
    </message>
    <message>
        <source>Keyboard first</source>
        <translation>Все с клавиатуры</translation>
    </message>
    <message>
        <source>Type or paste a number and press Enter to call; Escape closes the page on top.</source>
        <translation>Наберите или вставьте номер и нажмите Enter, чтобы позвонить; Escape закрывает верхнюю страницу.</translation>
    </message>
</context>
<context>
    <name>HistoryCallList</name>
    <message>
        <source>More for a call here: the contact card, copying or blocking the number, deleting it from the history</source>
        <translation>Здесь остальное для звонка: карточка контакта, копирование или блокировка номера, удаление из истории</translation>
    </message>
</context>
<context>
    <name>HistoryCallRow</name>
    <message>
        <source>Missed call</source>
        <translation>Пропущенный звонок</translation>
    </message>
    <message>
        <source>Incoming call</source>
        <translation>Входящий звонок</translation>
    </message>
    <message>
        <source>Outgoing call</source>
        <translation>Исходящий звонок</translation>
    </message>
    <message>
        <source>Call back</source>
        <translation>Перезвонить</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Еще</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n calls</source>
        <translation>
            <numerusform>%1 (%n)</numerusform>
            <numerusform>%1 (%n)</numerusform>
            <numerusform>%1 (%n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryRowMenu</name>
    <message>
        <source>Contact card</source>
        <translation>Карточка контакта</translation>
    </message>
    <message>
        <source>Copy number</source>
        <translation>Скопировать номер</translation>
    </message>
    <message>
        <source>Save as contact</source>
        <translation>Сохранить в контакты</translation>
    </message>
    <message>
        <source>Block number</source>
        <translation>Заблокировать номер</translation>
    </message>
    <message>
        <source>Delete from history</source>
        <translation>Удалить из истории</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>Back to contact</source>
        <translation>Назад к контакту</translation>
    </message>
    <message>
        <source>Recents</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Пропущенные</translation>
    </message>
    <message>
        <source>There’s no call history yet.</source>
        <translation>История звонков пока пуста.</translation>
    </message>
    <message>
        <source>You can make free call to support and learn more about services and facilities.</source>
        <translation>Позвоните в поддержку бесплатно и узнайте больше об услугах и возможностях.</translation>
    </message>
    <message>
        <source>Call support</source>
        <translation>Позвонить в поддержку</translation>
    </message>
    <message>
        <source>There’s nothing here yet.</source>
        <translation>Здесь пока пусто.</translation>
    </message>
    <message>
        <source>You haven’t missed any calls. Hooray!</source>
        <translation>Пропущенных звонков нет. Ура!</translation>
    </message>
    <message>
        <source>Your calls will be here</source>
        <translation>Здесь будут ваши звонки</translation>
    </message>
    <message>
        <source>Create a business account to call from your own numbers and keep the history of your calls.</source>
        <translation>Создайте бизнес-аккаунт, чтобы звонить со своих номеров и хранить историю звонков.</translation>
    </message>
</context>
<context>
    <name>InCallActionGrid</name>
    <message>
        <source>Unmute</source>
        <translation>Вкл. звук</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Выкл. звук</translation>
    </message>
    <message>
        <source>Keypad</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Add call</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Перевести</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Вернуться</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Удержать</translation>
    </message>
</context>
<context>
    <name>InCallAnswerButtons</name>
    <message>
        <source>Answer</source>
        <translation>Ответить</translation>
    </message>
    <message>
        <source>Answer (Enter)</source>
        <translation>Ответить (Enter)</translation>
    </message>
    <message>
        <source>End conference</source>
        <translation>Завершить конференцию</translation>
    </message>
    <message>
        <source>End call</source>
        <translation>Завершить звонок</translation>
    </message>
</context>
<context>
    <name>InCallConferenceBar</name>
    <message>
        <source>Conference</source>
        <translation>Конференция</translation>
    </message>
    <message>
        <source>Conference · %1</source>
        <translation>Конференция · %1</translation>
    </message>
    <message>
        <source>You are in</source>
        <translation>Вы участвуете</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Войти</translation>
    </message>
</context>
<context>
    <name>InCallHeader</name>
    <message>
        <source>Back to the main window</source>
        <translation>Назад в главное окно</translation>
    </message>
    <message numerus="yes">
        <source>%n calls</source>
        <translation>
            <numerusform>%n звонок</numerusform>
            <numerusform>%n звонка</numerusform>
            <numerusform>%n звонков</numerusform>
        </translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Конференция</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>Block number</source>
        <translation>Заблокировать номер</translation>
    </message>
</context>
<context>
    <name>InCallHero</name>
    <message>
        <source>Conference</source>
        <translation>Конференция</translation>
    </message>
    <message>
        <source>You have stepped out: the others still talk. Press Resume to return.</source>
        <translation>Вы вышли из разговора, остальные продолжают. Нажмите «Вернуться», чтобы вернуться.</translation>
    </message>
</context>
<context>
    <name>InCallLineList</name>
    <message>
        <source>Two calls at once: merge them into a conference, or connect the two callers to each other and leave</source>
        <translation>Два звонка сразу: объедините их в конференцию или соедините собеседников друг с другом и выйдите</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Понятно</translation>
    </message>
    <message>
        <source>Merge calls into a conference, or transfer one caller to the other, with the buttons beside a call</source>
        <translation>Кнопки рядом со звонком объединяют звонки в конференцию или переводят одного собеседника на другого</translation>
    </message>
    <message>
        <source>In the conference</source>
        <translation>В конференции</translation>
    </message>
    <message>
        <source>Add %1 to the conference</source>
        <translation>Добавить %1 в конференцию</translation>
    </message>
</context>
<context>
    <name>InCallLineRow</name>
    <message>
        <source>Merge calls</source>
        <translation>Объединить звонки</translation>
    </message>
    <message>
        <source>Transfer call</source>
        <translation>Перевести звонок</translation>
    </message>
    <message>
        <source>Split call</source>
        <translation>Разделить звонки</translation>
    </message>
    <message>
        <source>End call</source>
        <translation>Завершить звонок</translation>
    </message>
    <message>
        <source>Merge this call and the one in front into a conference</source>
        <translation>Объединить этот звонок с текущим в конференцию</translation>
    </message>
    <message>
        <source>Connect this caller and the one in front, and leave the call</source>
        <translation>Соединить этого собеседника с текущим и выйти из звонка</translation>
    </message>
</context>
<context>
    <name>InCallSoundDialog</name>
    <message>
        <source>Sound devices</source>
        <translation>Звуковые устройства</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Динамик</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
</context>
<context>
    <name>InCallTransferDialog</name>
    <message>
        <source>Transfer the call</source>
        <translation>Перевод звонка</translation>
    </message>
    <message>
        <source>Number or extension</source>
        <translation>Номер или добавочный</translation>
    </message>
    <message>
        <source>Number to transfer to</source>
        <translation>Номер для перевода</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Перевести</translation>
    </message>
    <message>
        <source>Colleagues</source>
        <translation>Коллеги</translation>
    </message>
</context>
<context>
    <name>IncomingPendingCallView</name>
    <message>
        <source>Incoming call</source>
        <translation>Входящий звонок</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Звонящий</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Отклонить</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
</context>
<context>
    <name>Interactor::Action::IA_CleanWorkplace</name>
    <message>
        <source>This workplace has SIM linked. Remove the SIM and try again.</source>
        <translation>К этому рабочему месту привязана SIM-карта. Отвяжите ее и повторите попытку.</translation>
    </message>
</context>
<context>
    <name>KovAccountController</name>
    <message>
        <source>Admin</source>
        <translation>Администратор</translation>
    </message>
</context>
<context>
    <name>LineChartItem</name>
    <message>
        <source>Calls chart</source>
        <translation>График звонков</translation>
    </message>
    <message>
        <source>Calls dynamics</source>
        <translation>Динамика звонков</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Входящие</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Исходящие</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Пропущенные</translation>
    </message>
</context>
<context>
    <name>ListDelegateExtension</name>
    <message>
        <source>Call %1</source>
        <translation>Позвонить: %1</translation>
    </message>
</context>
<context>
    <name>LoadingRow</name>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
</context>
<context>
    <name>MainTabBar</name>
    <message>
        <source>Calls</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Incoming call</source>
        <translation>Входящий звонок</translation>
    </message>
    <message>
        <source>Sending a call report is not available in this version.</source>
        <translation>В этой версии отправка отчета о звонке недоступна.</translation>
    </message>
    <message>
        <source>Your attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Отправить отчет</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
    <message>
        <source>No microphone</source>
        <translation>Нет микрофона</translation>
    </message>
    <message>
        <source>Could not found microphone on your computer</source>
        <translation>На компьютере не найден микрофон</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>Понятно</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Number pad</source>
        <translation>Клавиатура</translation>
    </message>
</context>
<context>
    <name>MicrophoneAccessView</name>
    <message>
        <source>Allow the microphone</source>
        <translation>Разрешите доступ к микрофону</translation>
    </message>
    <message>
        <source>The microphone is blocked for this program. Allow it in the system settings so that the other side can hear you.</source>
        <translation>Микрофон заблокирован для этой программы. Разрешите его в настройках системы, чтобы собеседник вас слышал.</translation>
    </message>
    <message>
        <source>The other side cannot hear you without the microphone.</source>
        <translation>Без микрофона собеседник вас не услышит.</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Разрешить</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
</context>
<context>
    <name>MigrationDBView</name>
    <message>
        <source>Updating your data</source>
        <translation>Обновление данных</translation>
    </message>
    <message>
        <source>Your accounts, call history and settings are being moved to the new version. This takes a moment; please keep the program open.</source>
        <translation>Аккаунты, история звонков и настройки переносятся в новую версию. Это недолго; не закрывайте программу.</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>Обновление</translation>
    </message>
</context>
<context>
    <name>NotImplementedDialog</name>
    <message>
        <source>not implemented</source>
        <translation>не реализовано</translation>
    </message>
</context>
<context>
    <name>NotificationAccessPage</name>
    <message>
        <source>Allow notifications</source>
        <translation>Разрешите уведомления</translation>
    </message>
    <message>
        <source>Notifications are turned off for the program. Turn them on in the system settings so that you learn of incoming calls while the program is hidden.</source>
        <translation>Уведомления для программы отключены. Включите их в настройках системы, чтобы узнавать о входящих звонках, когда программа скрыта.</translation>
    </message>
    <message>
        <source>So that you learn of incoming calls while the program is hidden.</source>
        <translation>Чтобы узнавать о входящих звонках, когда программа скрыта.</translation>
    </message>
    <message>
        <source>Open settings</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Разрешить</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
</context>
<context>
    <name>NumberBlacklistView</name>
    <message>
        <source>Network error</source>
        <translation>Ошибка сети</translation>
    </message>
    <message>
        <source>An unexpected network error occurred, should we try again?</source>
        <translation>Произошла непредвиденная ошибка сети. Повторить?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>Are you sure you want to unlock?</source>
        <translation>Разблокировать номер?</translation>
    </message>
    <message>
        <source>Yes, unlock</source>
        <translation>Да, разблокировать</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Позже</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Choose numbers</source>
        <translation>Выберите номера</translation>
    </message>
    <message>
        <source>Updating blacklist...</source>
        <translation>Обновление черного списка...</translation>
    </message>
    <message>
        <source>Nobody is blocked</source>
        <translation>Никто не заблокирован</translation>
    </message>
    <message>
        <source>Calls from numbers you block in the call history are refused.</source>
        <translation>Звонки с номеров, заблокированных в истории звонков, отклоняются.</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Разблокировать</translation>
    </message>
</context>
<context>
    <name>NumberPadKey</name>
    <message>
        <source>Hold for %1</source>
        <translation>Удерживайте для %1</translation>
    </message>
</context>
<context>
    <name>NumberPadView</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Enter a number</source>
        <translation>Введите номер</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Hide the number pad</source>
        <translation>Скрыть клавиатуру</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Позвонить</translation>
    </message>
    <message>
        <source>Create a contact</source>
        <translation>Создать контакт</translation>
    </message>
</context>
<context>
    <name>NumbersView</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>You are trying to delete your current default number. Change the defined number and try again</source>
        <translation>Вы пытаетесь удалить номер, выбранный по умолчанию. Выберите другой номер и повторите попытку</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Номера</translation>
    </message>
    <message>
        <source>Fees and statuses</source>
        <translation>Оплата и состояние</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Toll-free</source>
        <translation>8-800</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Мобильные</translation>
    </message>
    <message>
        <source>Landline</source>
        <translation>Городские</translation>
    </message>
    <message>
        <source>Updating numbers list...</source>
        <translation>Обновление списка номеров...</translation>
    </message>
    <message>
        <source>The list of numbers could not be updated.</source>
        <translation>Не удалось обновить список номеров.</translation>
    </message>
    <message>
        <source>No numbers of this kind yet</source>
        <translation>Таких номеров пока нет</translation>
    </message>
    <message>
        <source>Buy a number and it will appear here.</source>
        <translation>Купите номер, и он появится здесь.</translation>
    </message>
    <message>
        <source>Buy a toll-free number</source>
        <translation>Купить номер 8-800</translation>
    </message>
    <message>
        <source>Buy a mobile number</source>
        <translation>Купить мобильный номер</translation>
    </message>
    <message>
        <source>Buy a landline number</source>
        <translation>Купить городской номер</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Your calls</source>
        <translation>Ваши звонки</translation>
    </message>
    <message>
        <source>Every call of yours, and the ones you missed, in the first tab. Call back with one click.</source>
        <translation>Все ваши звонки, в том числе пропущенные, — на первой вкладке. Перезвонить можно одним нажатием.</translation>
    </message>
    <message>
        <source>Your colleagues</source>
        <translation>Ваши коллеги</translation>
    </message>
    <message>
        <source>The company&apos;s workplaces are your contacts: calls between them are free.</source>
        <translation>Рабочие места компании — ваши контакты: звонки между ними бесплатны.</translation>
    </message>
    <message>
        <source>Your company</source>
        <translation>Ваша компания</translation>
    </message>
    <message>
        <source>The profile keeps your numbers, the balance, the bundle and the settings.</source>
        <translation>В профиле — ваши номера, баланс, тариф и настройки.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
</context>
<context>
    <name>OwnAvatarEditor</name>
    <message>
        <source>Change photo</source>
        <translation>Изменить фото</translation>
    </message>
    <message>
        <source>Add photo</source>
        <translation>Добавить фото</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Удалить фото</translation>
    </message>
    <message>
        <source>Choose a picture</source>
        <translation>Выбор изображения</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
</context>
<context>
    <name>OwnContactProfileView</name>
    <message>
        <source>Choose a picture</source>
        <translation>Выбор изображения</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>My profile</source>
        <translation>Мой профиль</translation>
    </message>
    <message>
        <source>Change photo</source>
        <translation>Изменить фото</translation>
    </message>
    <message>
        <source>Add photo</source>
        <translation>Добавить фото</translation>
    </message>
    <message>
        <source>Remove photo</source>
        <translation>Удалить фото</translation>
    </message>
    <message>
        <source>Contact details</source>
        <translation>Контактные данные</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Добавочный</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Edit my workplace</source>
        <translation>Изменить мое рабочее место</translation>
    </message>
</context>
<context>
    <name>PageHeader</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>PageToolBar</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
</context>
<context>
    <name>PasswordsHelper</name>
    <message>
        <source>Password cannot be empty</source>
        <translation>Введите пароль</translation>
    </message>
    <message>
        <source>Password must contain at least %1 characters</source>
        <translation>Пароль должен содержать не менее %1 символов</translation>
    </message>
    <message>
        <source>Password must contain at most %1 characters</source>
        <translation>Пароль должен содержать не более %1 символов</translation>
    </message>
    <message>
        <source>Password cannot contain spaces</source>
        <translation>Пароль не должен содержать пробелов</translation>
    </message>
    <message>
        <source>Password contains invalid characters</source>
        <translation>Пароль содержит недопустимые символы</translation>
    </message>
    <message>
        <source>Password must contain at least one digit</source>
        <translation>Пароль должен содержать хотя бы одну цифру</translation>
    </message>
    <message>
        <source>Password must contain at least one leter</source>
        <translation>Пароль должен содержать хотя бы одну букву</translation>
    </message>
    <message>
        <source>Password must contain an upcase letter</source>
        <translation>Пароль должен содержать заглавную букву</translation>
    </message>
</context>
<context>
    <name>PaymentForm</name>
    <message>
        <source>Personal account</source>
        <translation>Лицевой счет</translation>
    </message>
    <message>
        <source>%1 %2 settles the debt.</source>
        <translation>%1 %2 покроют задолженность.</translation>
    </message>
    <message>
        <source>Amount, %1</source>
        <translation>Сумма, %1</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Сумма</translation>
    </message>
    <message>
        <source>From %1 to 15,000 %2 at a time</source>
        <translation>От %1 до 15 000 %2 за раз</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>Pay by card</source>
        <translation>Оплатить картой</translation>
    </message>
    <message>
        <source>You pay on the payment system&apos;s secure page, which opens here.</source>
        <translation>Оплата проходит на защищенной странице платежной системы, которая откроется здесь.</translation>
    </message>
</context>
<context>
    <name>PaymentHistoryModel</name>
    <message>
        <source>Jan.</source>
        <translation>Янв.</translation>
    </message>
    <message>
        <source>Feb.</source>
        <translation>Февр.</translation>
    </message>
    <message>
        <source>Mar.</source>
        <translation>Март</translation>
    </message>
    <message>
        <source>Apr.</source>
        <translation>Апр.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Май</translation>
    </message>
    <message>
        <source>Jun.</source>
        <translation>Июнь</translation>
    </message>
    <message>
        <source>Jul.</source>
        <translation>Июль</translation>
    </message>
    <message>
        <source>Aug.</source>
        <translation>Авг.</translation>
    </message>
    <message>
        <source>Sept.</source>
        <translation>Сент.</translation>
    </message>
    <message>
        <source>Oct.</source>
        <translation>Окт.</translation>
    </message>
    <message>
        <source>Nov.</source>
        <translation>Нояб.</translation>
    </message>
    <message>
        <source>Dec.</source>
        <translation>Дек.</translation>
    </message>
</context>
<context>
    <name>PaymentsCardView</name>
    <message>
        <source>Card payment</source>
        <translation>Оплата картой</translation>
    </message>
    <message>
        <source>Cancel the payment</source>
        <translation>Отменить оплату</translation>
    </message>
</context>
<context>
    <name>PaymentsView</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Invalid amount</source>
        <translation>Неверная сумма</translation>
    </message>
    <message>
        <source>The minimum payment is %1 rubles.
The maximum is 15,000 rubles.</source>
        <translation>Минимальный платеж — %1 руб.
Максимальный — 15 000 руб.</translation>
    </message>
    <message>
        <source>The contract is not signed</source>
        <translation>Договор не подписан</translation>
    </message>
    <message>
        <source>To move to the payment
sign agreement</source>
        <translation>Чтобы перейти к оплате,
подпишите договор</translation>
    </message>
    <message>
        <source>Conection error</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Network connection aborted</source>
        <translation>Соединение с сетью прервано</translation>
    </message>
    <message>
        <source>The payment history could not be loaded.</source>
        <translation>Не удалось загрузить историю платежей.</translation>
    </message>
    <message>
        <source>Unknown conection error</source>
        <translation>Неизвестная ошибка соединения</translation>
    </message>
    <message>
        <source>Payment successful!</source>
        <translation>Платеж выполнен!</translation>
    </message>
    <message>
        <source>Processing may take some time</source>
        <translation>Обработка может занять некоторое время</translation>
    </message>
    <message>
        <source>Great</source>
        <translation>Отлично</translation>
    </message>
    <message>
        <source>Unable to make payment with Google Pay</source>
        <translation>Не удалось оплатить через Google Pay</translation>
    </message>
    <message>
        <source>To pay with Google Pay add a card to Google Pay application</source>
        <translation>Чтобы платить через Google Pay, добавьте карту в приложение Google Pay</translation>
    </message>
    <message>
        <source>Payment with %1 finished with error</source>
        <translation>Оплата через %1 завершилась ошибкой</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Платежи</translation>
    </message>
    <message>
        <source>Payment history</source>
        <translation>История платежей</translation>
    </message>
    <message>
        <source>Loading the payment history...</source>
        <translation>Загрузка истории платежей...</translation>
    </message>
    <message>
        <source>You do not have a payment history yet</source>
        <translation>Платежей пока нет</translation>
    </message>
</context>
<context>
    <name>PhoneThreadPrivate</name>
    <message>
        <source>port</source>
        <extracomment>A command-line argument, never shown: keep it as written.</extracomment>
        <translation>port</translation>
    </message>
</context>
<context>
    <name>PickListDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>PickerRow</name>
    <message>
        <source>Clear %1</source>
        <translation>Очистить: %1</translation>
    </message>
</context>
<context>
    <name>PieChartItem</name>
    <message>
        <source>Call statistics</source>
        <translation>Статистика звонков</translation>
    </message>
    <message>
        <source>Calls statistics</source>
        <translation>Статистика звонков</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Входящие</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Исходящие</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Пропущенные</translation>
    </message>
</context>
<context>
    <name>PoorCallReport</name>
    <message>
        <source>incoming</source>
        <translation>входящем</translation>
    </message>
    <message>
        <source>outgoing</source>
        <translation>исходящем</translation>
    </message>
    <message>
        <source>No outgoing media packets sent for the %1 call with %2.</source>
        <translation>При %1 звонке с %2 не отправлялись медиапакеты.</translation>
    </message>
    <message>
        <source>Probably there is a problem with your audio capture device, please send us a call report to investigate this issue.</source>
        <translation>Возможно, неисправно устройство записи звука. Отправьте нам отчет о звонке, чтобы мы разобрались.</translation>
    </message>
    <message>
        <source>No incoming media packets received for the %1 call with %2.</source>
        <translation>При %1 звонке с %2 не приходили медиапакеты.</translation>
    </message>
    <message>
        <source>Probably udp ports in range 10000 - 60000 are closed, please check your internet connection.</source>
        <translation>Возможно, закрыты порты UDP с 10000 по 60000. Проверьте интернет-соединение.</translation>
    </message>
    <message>
        <source>Poor voice quality has been detected for the %1 call with %2.</source>
        <translation>При %1 звонке с %2 было плохое качество голоса.</translation>
    </message>
    <message>
        <source>Please send us a call report to improve quality in next releases.</source>
        <translation>Отправьте нам отчет о звонке, чтобы мы улучшили качество в следующих версиях.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Call time: %1</source>
        <translation>Время звонка: %1</translation>
    </message>
    <message>
        <source>Duration: %1</source>
        <translation>Длительность: %1</translation>
    </message>
    <message>
        <source>Voice delay: %1 ms</source>
        <translation>Задержка голоса: %1 мс</translation>
    </message>
    <message>
        <source>Average quality: %1</source>
        <translation>Среднее качество: %1</translation>
    </message>
    <message>
        <source>Lost packets: %1%</source>
        <translation>Потеряно пакетов: %1%</translation>
    </message>
    <message>
        <source>Incoming RTP: %1</source>
        <translation>Входящий RTP: %1</translation>
    </message>
    <message>
        <source>Incoming RTCP: %1</source>
        <translation>Входящий RTCP: %1</translation>
    </message>
    <message>
        <source>Outgoing RTP: %1</source>
        <translation>Исходящий RTP: %1</translation>
    </message>
    <message>
        <source>Outgoing RTCP: %1</source>
        <translation>Исходящий RTCP: %1</translation>
    </message>
</context>
<context>
    <name>PopupPageHeader</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ProfileAvatar</name>
    <message>
        <source>Profile picture</source>
        <translation>Фото профиля</translation>
    </message>
</context>
<context>
    <name>ProfileExtView</name>
    <message>
        <source>Contract not signed</source>
        <translation>Договор не подписан</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активен</translation>
    </message>
    <message>
        <source>Blocked</source>
        <translation>Заблокирован</translation>
    </message>
    <message>
        <source>Blocked for debt</source>
        <translation>Заблокирован за долг</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Conection error</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Unknown conection error</source>
        <translation>Неизвестная ошибка соединения</translation>
    </message>
    <message>
        <source>Network connection aborted</source>
        <translation>Соединение с сетью прервано</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Компания</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Debt</source>
        <translation>Задолженность</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Баланс</translation>
    </message>
    <message>
        <source>Pay the debt to keep calling.</source>
        <translation>Погасите задолженность, чтобы продолжать звонить.</translation>
    </message>
    <message>
        <source>The balance is running low. Top it up to keep calling.</source>
        <translation>Баланс заканчивается. Пополните его, чтобы продолжать звонить.</translation>
    </message>
    <message>
        <source>Bundle</source>
        <translation>Тариф</translation>
    </message>
    <message>
        <source>Services and bundle</source>
        <translation>Услуги и тариф</translation>
    </message>
    <message>
        <source>Workplaces</source>
        <translation>Рабочие места</translation>
    </message>
    <message>
        <source>Account details</source>
        <translation>Данные аккаунта</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>Компания</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Номера</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Платежи</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Аккаунт</translation>
    </message>
    <message>
        <source>My profile</source>
        <translation>Мой профиль</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Call records</source>
        <translation>Журнал звонков</translation>
    </message>
    <message>
        <source>Call recording</source>
        <translation>Запись разговоров</translation>
    </message>
    <message>
        <source>Blacklist</source>
        <translation>Черный список</translation>
    </message>
    <message>
        <source>Call statistics</source>
        <translation>Статистика звонков</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1, версия %2</translation>
    </message>
    <message>
        <source>Company profile</source>
        <translation>Профиль компании</translation>
    </message>
    <message>
        <source>Sign the communication service contract to activate your account.</source>
        <translation>Подпишите договор на услуги связи, чтобы активировать аккаунт.</translation>
    </message>
    <message>
        <source>Your bundle, what is left of it this month, and other services</source>
        <translation>Ваш пакет, его остаток в этом месяце и другие услуги</translation>
    </message>
    <message>
        <source>The company&apos;s numbers: connect a new one or edit where its calls go</source>
        <translation>Номера компании: подключите новый или измените, куда идут его звонки</translation>
    </message>
    <message>
        <source>Top up the balance here to keep calling</source>
        <translation>Пополните баланс здесь, чтобы звонки не прервались</translation>
    </message>
    <message>
        <source>Add your picture and position so that colleagues know who calls</source>
        <translation>Добавьте фото и должность, чтобы коллеги знали, кто звонит</translation>
    </message>
    <message>
        <source>Listen to the recorded calls of the company and save them</source>
        <translation>Слушайте и сохраняйте записи звонков компании</translation>
    </message>
    <message>
        <source>How the company&apos;s calls go: by day, by hour and by colleague</source>
        <translation>Как идут звонки компании: по дням, по часам и по сотрудникам</translation>
    </message>
</context>
<context>
    <name>ProfileHeaderCard</name>
    <message>
        <source>No number yet</source>
        <translation>Номера пока нет</translation>
    </message>
    <message>
        <source>Being connected</source>
        <translation>Подключается</translation>
    </message>
    <message>
        <source>Being updated</source>
        <translation>Обновляется</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Подключен</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>Администратор</translation>
    </message>
    <message>
        <source>Employee</source>
        <translation>Сотрудник</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Not chosen</source>
        <translation>Не выбран</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Добавочный</translation>
    </message>
    <message>
        <source>Choose a number</source>
        <translation>Выбрать номер</translation>
    </message>
    <message>
        <source>News about your account and company: a low balance, a contract to sign, an update</source>
        <translation>Новости аккаунта и компании: низкий баланс, договор на подпись, обновление</translation>
    </message>
</context>
<context>
    <name>ProfileNotificationModel</name>
    <message>
        <source>Welcome!</source>
        <translation>Добро пожаловать!</translation>
    </message>
    <message>
        <source>Run our special guide to learn basic functions</source>
        <translation>Пройдите короткое руководство по основным функциям</translation>
    </message>
    <message>
        <source>Run guide</source>
        <translation>Открыть руководство</translation>
    </message>
    <message>
        <source>Your balance is low</source>
        <translation>Баланс на исходе</translation>
    </message>
    <message>
        <source>Top up balance to use the services of the application</source>
        <translation>Пополните баланс, чтобы пользоваться услугами</translation>
    </message>
    <message>
        <source>Top up</source>
        <translation>Пополнить</translation>
    </message>
    <message>
        <source>Sign a contract</source>
        <translation>Подпишите договор</translation>
    </message>
    <message>
        <source>To activate your account you must sign an agreement</source>
        <translation>Чтобы активировать аккаунт, подпишите договор</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>Подписать</translation>
    </message>
    <message>
        <source>Choose number</source>
        <comment>Header text</comment>
        <translation>Выбор номера</translation>
    </message>
    <message>
        <source>Please select your first phone number for comfortable communication</source>
        <translation>Выберите первый номер телефона для удобной связи</translation>
    </message>
    <message>
        <source>Choose number</source>
        <comment>Button text</comment>
        <translation>Выбрать номер</translation>
    </message>
    <message>
        <source>Create Account</source>
        <comment>Header text</comment>
        <translation>Создание аккаунта</translation>
    </message>
    <message>
        <source>You&apos;re just two steps away from all features</source>
        <translation>Всего два шага до всех возможностей</translation>
    </message>
    <message>
        <source>Create Account</source>
        <comment>Button text</comment>
        <translation>Создать аккаунт</translation>
    </message>
    <message>
        <source>Communication stability</source>
        <translation>Стабильная связь</translation>
    </message>
    <message>
        <source>For the incoming connection to work stably, you need to configure the power consumption mode of the application</source>
        <translation>Чтобы входящие звонки приходили стабильно, настройте режим энергопотребления программы</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>Настроить</translation>
    </message>
    <message>
        <source>Enable Background Mode</source>
        <translation>Включите фоновый режим</translation>
    </message>
    <message>
        <source>Incoming calls may not be available because of missing Google Services, which are required for push notifications</source>
        <translation>Входящие звонки могут не приходить: нет сервисов Google, нужных для push-уведомлений</translation>
    </message>
    <message>
        <source>Go to Settings</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>Simplified UI is on</source>
        <translation>Включен упрощенный интерфейс</translation>
    </message>
    <message>
        <source>We&apos;ve disabled animations and visual effects to improve performance for your device. You can change it in setting</source>
        <translation>Мы отключили анимацию и визуальные эффекты, чтобы ускорить работу на вашем устройстве. Это можно изменить в настройках</translation>
    </message>
    <message>
        <source>Notifications disabled!</source>
        <translation>Уведомления отключены!</translation>
    </message>
    <message>
        <source>Enable notifcations in the settings to receive incoming calls.</source>
        <translation>Включите уведомления в настройках, чтобы получать входящие звонки.</translation>
    </message>
    <message>
        <source>Time to update!</source>
        <translation>Пора обновиться!</translation>
    </message>
    <message>
        <source>We&apos;ve added new features and fixed some bugs for your convenience</source>
        <translation>Мы добавили новые возможности и исправили ошибки</translation>
    </message>
    <message>
        <source>UPDATE APP</source>
        <translation>ОБНОВИТЬ</translation>
    </message>
    <message>
        <source>New user added</source>
        <translation>Новый пользователь</translation>
    </message>
    <message>
        <source>New user </source>
        <translation>Новый пользователь </translation>
    </message>
    <message>
        <source> is ready to communicate with you</source>
        <translation> готов к общению с вами</translation>
    </message>
    <message>
        <source>More about</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>New functional is ready</source>
        <translation>Новая возможность</translation>
    </message>
    <message>
        <source>Now you can tell us about your problem. We always in touch and ready to help you.</source>
        <translation>Теперь вы можете сообщить нам о проблеме. Мы всегда на связи и готовы помочь.</translation>
    </message>
</context>
<context>
    <name>ProfileNotificationView</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>There&apos;s no notifications here yet</source>
        <translation>Уведомлений пока нет</translation>
    </message>
</context>
<context>
    <name>PurchasedNumberRow</name>
    <message>
        <source>Number will be deleted on %1</source>
        <translation>Номер будет удален %1</translation>
    </message>
    <message>
        <source>Keep the number</source>
        <translation>Оставить номер</translation>
    </message>
    <message>
        <source>Delete the number</source>
        <translation>Удалить номер</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Initial payment</source>
        <translation>Подключение</translation>
    </message>
    <message>
        <source>Monthly fee</source>
        <translation>Абонентская плата</translation>
    </message>
    <message>
        <source>MGP</source>
        <translation>МГП</translation>
    </message>
    <message>
        <source>Free out minutes</source>
        <translation>Бесплатные минуты (исход.)</translation>
    </message>
    <message>
        <source>Free in minutes</source>
        <translation>Бесплатные минуты (вход.)</translation>
    </message>
    <message>
        <source>Free out messages</source>
        <translation>Бесплатные сообщения</translation>
    </message>
    <message>
        <source>Month.</source>
        <translation>мес.</translation>
    </message>
    <message>
        <source>rub.</source>
        <translation>руб.</translation>
    </message>
    <message>
        <source>eur.</source>
        <translation>eur.</translation>
    </message>
    <message>
        <source>On the equipment</source>
        <translation>На оборудовании</translation>
    </message>
    <message>
        <source>Default ZEL number</source>
        <translation>Номер ZEL по умолчанию</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Добавочный</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Сегодня</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Вчера</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Эта неделя</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Прошлая неделя</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Этот месяц</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Прошлый месяц</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Неверное значение</translation>
    </message>
    <message>
        <source>Virtual PBX</source>
        <translation>Виртуальная АТС</translation>
    </message>
    <message>
        <source>Workplaces</source>
        <translation>Рабочие места</translation>
    </message>
    <message>
        <source>8800/8804 numbers</source>
        <translation>Номера 8800/8804</translation>
    </message>
    <message>
        <source>Land line numbers</source>
        <translation>Городские номера</translation>
    </message>
    <message>
        <source>VoIP service</source>
        <translation>Услуга IP-телефонии</translation>
    </message>
    <message>
        <source>DEF numbers</source>
        <translation>Номера DEF</translation>
    </message>
    <message>
        <source>Mobile numbers</source>
        <translation>Мобильные номера</translation>
    </message>
    <message>
        <source>IPPBX service</source>
        <translation>Услуга IP-АТС</translation>
    </message>
    <message>
        <source>Call recordings</source>
        <translation>Записи разговоров</translation>
    </message>
    <message>
        <source>My current bundle</source>
        <translation>Мой тариф</translation>
    </message>
    <message>
        <source>Call back service</source>
        <translation>Обратный звонок</translation>
    </message>
</context>
<context>
    <name>QuotaInformer</name>
    <message>
        <source>%1 of %2 %3</source>
        <translation>%1 из %2 %3</translation>
    </message>
    <message>
        <source>Not included</source>
        <translation>Не включено</translation>
    </message>
</context>
<context>
    <name>RateAppScreen</name>
    <message>
        <source>How would you rate us?</source>
        <translation>Как вы нас оцениваете?</translation>
    </message>
    <message>
        <source>Please, take 5 seconds to rate our app</source>
        <translation>Потратьте 5 секунд, чтобы оценить программу</translation>
    </message>
    <message>
        <source>Very bad</source>
        <translation>Очень плохо</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>Плохо</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Хорошо</translation>
    </message>
    <message>
        <source>Very good</source>
        <translation>Очень хорошо</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Отлично</translation>
    </message>
    <message>
        <source>Do this later</source>
        <translation>Позже</translation>
    </message>
</context>
<context>
    <name>RecordPlayerPanel</name>
    <message>
        <source>Close player</source>
        <translation>Закрыть проигрыватель</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Load again</source>
        <translation>Загрузить снова</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Следующая запись</translation>
    </message>
    <message>
        <source>Save a copy</source>
        <translation>Сохранить копию</translation>
    </message>
</context>
<context>
    <name>RecordRow</name>
    <message>
        <source>%1 to %2 at %3</source>
        <translation>%1 → %2, %3</translation>
    </message>
</context>
<context>
    <name>RecordsFilterView</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Clear %1</source>
        <translation>Очистить: %1</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>Период</translation>
    </message>
    <message>
        <source>dd.mm.yy/dd.mm.yy</source>
        <translation>дд.мм.гг/дд.мм.гг</translation>
    </message>
    <message>
        <source>Clear the period</source>
        <translation>Очистить период</translation>
    </message>
    <message>
        <source>Number To Search</source>
        <translation>Номер для поиска</translation>
    </message>
    <message>
        <source>Type a number</source>
        <translation>Введите номер</translation>
    </message>
    <message>
        <source>Workplace</source>
        <translation>Рабочее место</translation>
    </message>
    <message>
        <source>Employee</source>
        <translation>Сотрудник</translation>
    </message>
    <message>
        <source>Call Info</source>
        <translation>О звонке</translation>
    </message>
    <message>
        <source>Call type</source>
        <translation>Тип звонка</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Select number</source>
        <translation>Выберите номер</translation>
    </message>
    <message>
        <source>Call Duration</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>from</source>
        <translation>от</translation>
    </message>
    <message>
        <source>Shortest call</source>
        <translation>Самый короткий</translation>
    </message>
    <message>
        <source>to</source>
        <translation>до</translation>
    </message>
    <message>
        <source>Longest call</source>
        <translation>Самый длинный</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
</context>
<context>
    <name>RecordsView</name>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Something went wrong</source>
        <translation>Что-то пошло не так</translation>
    </message>
    <message>
        <source>Failed to get service status</source>
        <translation>Не удалось узнать состояние услуги</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Network connection aborted</source>
        <translation>Соединение с сетью прервано</translation>
    </message>
    <message>
        <source>Failed to get call history</source>
        <translation>Не удалось загрузить историю звонков</translation>
    </message>
    <message>
        <source>Failed to get record</source>
        <translation>Не удалось загрузить запись</translation>
    </message>
    <message>
        <source>Failed to save record</source>
        <translation>Не удалось сохранить запись</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Call records</source>
        <translation>Журнал звонков</translation>
    </message>
    <message>
        <source>About call records</source>
        <translation>О журнале звонков</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <source>Calls of your company with their recordings. Click a record to listen to it; use the filter to find calls by period, number, employee, type or length.</source>
        <translation>Звонки компании с записями разговоров. Нажмите на звонок, чтобы прослушать запись; фильтр поможет найти звонки по периоду, номеру, сотруднику, типу или длительности.</translation>
    </message>
    <message>
        <source>Call recording is off</source>
        <translation>Запись разговоров выключена</translation>
    </message>
    <message>
        <source>There is no records here</source>
        <translation>Звонков нет</translation>
    </message>
    <message>
        <source>There is no records here yet</source>
        <translation>Звонков пока нет</translation>
    </message>
    <message>
        <source>Ask your Administrator to enable the service</source>
        <translation>Попросите администратора подключить услугу</translation>
    </message>
    <message>
        <source>Call recording service control is temporarily available only in &lt;a href=&apos;%1&apos;&gt;web portal&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Sorry for inconvenience.</source>
        <translation>Управление записью разговоров временно доступно только на &lt;a href=&apos;%1&apos;&gt;веб-портале&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Приносим извинения за неудобства.</translation>
    </message>
    <message>
        <source>Visit web portal</source>
        <translation>Перейти на портал</translation>
    </message>
</context>
<context>
    <name>RegisterValidationErrors</name>
    <message>
        <source>Phone number invalid</source>
        <translation>Неверный номер телефона</translation>
    </message>
    <message>
        <source>Number already used</source>
        <translation>Номер уже используется</translation>
    </message>
    <message>
        <source>Customer login invalid</source>
        <translation>Неверный логин</translation>
    </message>
    <message>
        <source>Customer login exists</source>
        <translation>Такой логин уже есть</translation>
    </message>
    <message>
        <source>Password not strict</source>
        <translation>Слишком простой пароль</translation>
    </message>
    <message>
        <source>Phone number quota exceeded</source>
        <translation>Превышен лимит номеров</translation>
    </message>
    <message>
        <source>String length invalid</source>
        <translation>Недопустимая длина</translation>
    </message>
    <message>
        <source>Email invalid</source>
        <translation>Неверный e-mail</translation>
    </message>
    <message>
        <source>Required blank</source>
        <translation>Заполните обязательное поле</translation>
    </message>
    <message>
        <source>Check code invalid</source>
        <translation>Неверный код</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
</context>
<context>
    <name>RegistrationCodeStep</name>
    <message>
        <source>Enter the code</source>
        <translation>Введите код</translation>
    </message>
    <message>
        <source>We sent a six-digit code to %1</source>
        <translation>Мы отправили шестизначный код на %1</translation>
    </message>
    <message>
        <source>We sent you a six-digit code</source>
        <translation>Мы отправили вам шестизначный код</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтвердить</translation>
    </message>
    <message>
        <source>SMS code</source>
        <translation>Код из SMS</translation>
    </message>
    <message>
        <source>New SMS can be requested in </source>
        <translation>Новый код можно запросить через </translation>
    </message>
    <message>
        <source>Send new SMS code</source>
        <translation>Отправить код повторно</translation>
    </message>
</context>
<context>
    <name>RegistrationEmailStep</name>
    <message>
        <source>Your e-mail</source>
        <translation>Ваш e-mail</translation>
    </message>
    <message>
        <source>It will be the login of your business account</source>
        <translation>Он станет логином вашего бизнес-аккаунта</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Incorrect email</source>
        <translation>Неверный e-mail</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>name@company.com</source>
        <translation>name@company.ru</translation>
    </message>
</context>
<context>
    <name>RegistrationPackagePage</name>
    <message>
        <source>No network connection. Check it and try again.</source>
        <translation>Нет соединения с сетью. Проверьте его и повторите попытку.</translation>
    </message>
    <message>
        <source>The bundles could not be loaded. Try again.</source>
        <translation>Не удалось загрузить тарифы. Повторите попытку.</translation>
    </message>
    <message>
        <source>Choose a bundle</source>
        <translation>Выберите тариф</translation>
    </message>
    <message>
        <source>The bundle sets the monthly fee and what your company gets for it. You can change it later.</source>
        <translation>Тариф определяет абонентскую плату и то, что за нее получает компания. Сменить тариф можно позже.</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Скрыть</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Подробнее</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Подробнее о тарифе %1</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Выбрать</translation>
    </message>
    <message>
        <source>Choose %1</source>
        <translation>Выбрать тариф %1</translation>
    </message>
    <message>
        <source>Loading bundles</source>
        <translation>Загрузка тарифов</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>RegistrationPasswordStep</name>
    <message>
        <source>Choose a password</source>
        <translation>Придумайте пароль</translation>
    </message>
    <message>
        <source>You will sign in with it and your e-mail</source>
        <translation>Вы будете входить с ним и своим e-mail</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Скрыть пароль</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <source>• password must be at least 8 characters;
• password must include letters and numbers;
• password must contain an upcase letter.</source>
        <translation>• не менее 8 символов;
• буквы и цифры;
• хотя бы одна заглавная буква.</translation>
    </message>
</context>
<context>
    <name>RegistrationPhoneStep</name>
    <message>
        <source>Your mobile number</source>
        <translation>Ваш мобильный номер</translation>
    </message>
    <message>
        <source>We will send a confirmation code to it by SMS</source>
        <translation>Мы отправим на него код подтверждения в SMS</translation>
    </message>
    <message>
        <source>Get code</source>
        <translation>Получить код</translation>
    </message>
    <message>
        <source>Mobile phone number</source>
        <translation>Номер мобильного телефона</translation>
    </message>
    <message>
        <source>+7 (900) 123-45-67</source>
        <translation>+7 (900) 123-45-67</translation>
    </message>
    <message>
        <source>By continuing you accept the operator&apos;s &lt;a href=&quot;%1&quot;&gt;service rules&lt;/a&gt;</source>
        <translation>Продолжая, вы принимаете &lt;a href=&quot;%1&quot;&gt;правила оказания услуг&lt;/a&gt; оператора</translation>
    </message>
    <message>
        <source>Service rules</source>
        <translation>Правила оказания услуг</translation>
    </message>
</context>
<context>
    <name>RegistrationView</name>
    <message>
        <source>Registration Failed</source>
        <translation>Не удалось зарегистрироваться</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Create account</source>
        <translation>Создание аккаунта</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Шаг %1 из %2</translation>
    </message>
    <message>
        <source>Registering</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <source>Your account is ready</source>
        <translation>Аккаунт готов</translation>
    </message>
    <message>
        <source>Creating your account</source>
        <translation>Создаем аккаунт</translation>
    </message>
    <message>
        <source>Signing you in…</source>
        <translation>Выполняем вход…</translation>
    </message>
    <message>
        <source>This takes a moment. Please keep the program open.</source>
        <translation>Это недолго. Не закрывайте программу.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>ReportCard</name>
    <message>
        <source>%1 period</source>
        <translation>Период: %1</translation>
    </message>
    <message>
        <source>No calls for selected period</source>
        <translation>Нет звонков за выбранный период</translation>
    </message>
</context>
<context>
    <name>ReportPhotoRow</name>
    <message>
        <source>Remove %1</source>
        <translation>Удалить %1</translation>
    </message>
</context>
<context>
    <name>ReportProblemPopup</name>
    <message>
        <source>File size</source>
        <translation>Размер файла</translation>
    </message>
    <message>
        <source>The size of one file should not exceed 3 MB</source>
        <translation>Размер файла не должен превышать 3 МБ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Attach screenshots</source>
        <translation>Приложить снимки экрана</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)</source>
        <translation>Изображения (*.png *.jpg *.jpeg *.bmp *.gif *.webp)</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Сообщить о проблеме</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Отправлено</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Не отправлено</translation>
    </message>
    <message>
        <source>Thank you! We will answer by e-mail.</source>
        <translation>Спасибо! Мы ответим по e-mail.</translation>
    </message>
    <message>
        <source>The report could not be sent. Check the connection and try again.</source>
        <translation>Не удалось отправить сообщение. Проверьте соединение и повторите попытку.</translation>
    </message>
    <message>
        <source>Email to which we will answer you</source>
        <translation>E-mail для ответа</translation>
    </message>
    <message>
        <source>Invalid e-mail</source>
        <translation>Неверный e-mail</translation>
    </message>
    <message>
        <source>Enter a valid e-mail address</source>
        <translation>Введите правильный адрес e-mail</translation>
    </message>
    <message>
        <source>Your message</source>
        <translation>Ваше сообщение</translation>
    </message>
    <message>
        <source>Describe your problem</source>
        <translation>Опишите проблему</translation>
    </message>
    <message>
        <source>Please fill in the field</source>
        <translation>Заполните поле</translation>
    </message>
    <message>
        <source>Attach screenshots (%1 of 5)</source>
        <translation>Снимки экрана (%1 из 5)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
</context>
<context>
    <name>ReturnToCallPanel</name>
    <message numerus="yes">
        <source>%n calls</source>
        <translation>
            <numerusform>%n звонок</numerusform>
            <numerusform>%n звонка</numerusform>
            <numerusform>%n звонков</numerusform>
        </translation>
    </message>
    <message>
        <source>On hold</source>
        <translation>На удержании</translation>
    </message>
    <message>
        <source>Calling…</source>
        <translation>Вызов…</translation>
    </message>
    <message>
        <source>Return to call</source>
        <translation>Вернуться к звонку</translation>
    </message>
    <message>
        <source>Return to call with %1</source>
        <translation>Вернуться к звонку с %1</translation>
    </message>
</context>
<context>
    <name>SavedAccountsList</name>
    <message>
        <source>Saved accounts</source>
        <translation>Сохраненные аккаунты</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Удалить %1</translation>
    </message>
</context>
<context>
    <name>Service8800Numbers</name>
    <message>
        <source>Toll-free numbers</source>
        <translation>Номера 8-800</translation>
    </message>
    <message>
        <source>No toll-free numbers yet</source>
        <translation>Номеров 8-800 пока нет</translation>
    </message>
    <message>
        <source>Buy a toll-free number</source>
        <translation>Купить номер 8-800</translation>
    </message>
</context>
<context>
    <name>ServiceCityNumbers</name>
    <message>
        <source>Landline numbers</source>
        <translation>Городские номера</translation>
    </message>
    <message>
        <source>No landline numbers yet</source>
        <translation>Городских номеров пока нет</translation>
    </message>
    <message>
        <source>Buy a landline number</source>
        <translation>Купить городской номер</translation>
    </message>
</context>
<context>
    <name>ServiceMobileNumbers</name>
    <message>
        <source>Mobile numbers</source>
        <translation>Мобильные номера</translation>
    </message>
    <message>
        <source>No mobile numbers yet</source>
        <translation>Мобильных номеров пока нет</translation>
    </message>
    <message>
        <source>Buy a mobile number</source>
        <translation>Купить мобильный номер</translation>
    </message>
</context>
<context>
    <name>ServiceNumbersList</name>
    <message>
        <source>Updating numbers list...</source>
        <translation>Обновление списка номеров...</translation>
    </message>
    <message>
        <source>The list of numbers could not be updated.</source>
        <translation>Не удалось обновить список номеров.</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>Удаление...</translation>
    </message>
    <message>
        <source>Keep the number</source>
        <translation>Оставить номер</translation>
    </message>
    <message>
        <source>Delete the number</source>
        <translation>Удалить номер</translation>
    </message>
    <message>
        <source>Buy a number and it will appear here.</source>
        <translation>Купите номер, и он появится здесь.</translation>
    </message>
</context>
<context>
    <name>ServicePhoneNumbersModel</name>
    <message>
        <source>mo.</source>
        <translation>мес.</translation>
    </message>
    <message>
        <source>Reserving the number in progress</source>
        <translation>Номер бронируется</translation>
    </message>
    <message>
        <source>The number is reserved</source>
        <translation>Номер забронирован</translation>
    </message>
    <message>
        <source>The number is blocked</source>
        <translation>Номер заблокирован</translation>
    </message>
    <message>
        <source>The number will be deleted from </source>
        <translation>Номер будет удален с </translation>
    </message>
    <message>
        <source>Unknown status: %1</source>
        <translation>Неизвестное состояние: %1</translation>
    </message>
</context>
<context>
    <name>ServiceRecordsView</name>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Insufficient Funds</source>
        <translation>Недостаточно средств</translation>
    </message>
    <message>
        <source>Top up your balance to enable the service</source>
        <translation>Пополните баланс, чтобы подключить услугу</translation>
    </message>
    <message>
        <source>Got to Payments</source>
        <translation>Перейти к платежам</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Ошибка соединения</translation>
    </message>
    <message>
        <source>Network connection aborted</source>
        <translation>Соединение с сетью прервано</translation>
    </message>
    <message>
        <source>Service Error</source>
        <translation>Ошибка услуги</translation>
    </message>
    <message>
        <source>Something went wrong</source>
        <translation>Что-то пошло не так</translation>
    </message>
    <message>
        <source>Failed to get service status</source>
        <translation>Не удалось узнать состояние услуги</translation>
    </message>
    <message>
        <source>Service unavailable</source>
        <translation>Услуга недоступна</translation>
    </message>
    <message>
        <source>Visit web portal</source>
        <translation>Перейти на портал</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Call recording</source>
        <translation>Запись разговоров</translation>
    </message>
    <message>
        <source>Adding service...</source>
        <translation>Подключение услуги...</translation>
    </message>
    <message>
        <source>Record calls</source>
        <translation>Записывать разговоры</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Управление</translation>
    </message>
    <message>
        <source>This service allows you to record and listen all of your calls</source>
        <translation>Услуга записывает все ваши разговоры и дает их прослушать</translation>
    </message>
    <message>
        <source>Make right decisions and improve your sales with Call Record service</source>
        <translation>Принимайте верные решения и повышайте продажи с услугой записи разговоров</translation>
    </message>
    <message>
        <source>Service wiil be deactivated on %1</source>
        <translation>Услуга будет отключена %1</translation>
    </message>
    <message>
        <source>Restore service</source>
        <translation>Восстановить услугу</translation>
    </message>
    <message>
        <source>Turn service off</source>
        <translation>Отключить услугу</translation>
    </message>
    <message>
        <source>Turn service on</source>
        <translation>Подключить услугу</translation>
    </message>
</context>
<context>
    <name>ServicesView</name>
    <message>
        <source>Services</source>
        <translation>Услуги</translation>
    </message>
    <message>
        <source>The bundle could not be changed. Check the connection and try again.</source>
        <translation>Не удалось сменить тариф. Проверьте соединение и повторите попытку.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>My bundle</source>
        <translation>Мой тариф</translation>
    </message>
    <message>
        <source>%1 a month</source>
        <translation>%1 в месяц</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cancel the transition</source>
        <translation>Отменить переход</translation>
    </message>
    <message>
        <source>What my bundle includes</source>
        <translation>Что входит в тариф</translation>
    </message>
    <message>
        <source>Monthly fee</source>
        <translation>Абонентская плата</translation>
    </message>
    <message>
        <source>Not known yet</source>
        <translation>Пока неизвестно</translation>
    </message>
    <message>
        <source>Change bundle</source>
        <translation>Сменить тариф</translation>
    </message>
    <message>
        <source>Remaining this month</source>
        <translation>Осталось в этом месяце</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Workplaces</source>
        <translation>Рабочие места</translation>
    </message>
    <message>
        <source>What the monthly fee is made of</source>
        <translation>Из чего складывается ежемесячная плата</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Звуки</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Звонок</translation>
    </message>
    <message>
        <source>Ring when a call comes in</source>
        <translation>Мелодия при входящем звонке</translation>
    </message>
    <message>
        <source>Dialer</source>
        <translation>Набор номера</translation>
    </message>
    <message>
        <source>Key tones of the number pad</source>
        <translation>Звуки клавиш при наборе</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Интерфейс</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Open at start</source>
        <translation>Вкладка при запуске</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Звонки</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профиль</translation>
    </message>
    <message>
        <source>Simplified interface</source>
        <translation>Упрощенный интерфейс</translation>
    </message>
    <message>
        <source>No animations and effects</source>
        <translation>Без анимации и эффектов</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Соединение</translation>
    </message>
    <message>
        <source>Transport</source>
        <translation>Транспорт</translation>
    </message>
    <message>
        <source>IPv6</source>
        <translation>IPv6</translation>
    </message>
    <message>
        <source>ICE</source>
        <translation>ICE</translation>
    </message>
    <message>
        <source>Find a way through the router with STUN</source>
        <translation>Обход маршрутизатора через STUN</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Device not found</source>
        <translation>Устройство не найдено</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Динамик</translation>
    </message>
    <message>
        <source>Microphone gain</source>
        <translation>Усиление микрофона</translation>
    </message>
    <message>
        <source>Noise suppression</source>
        <translation>Подавление шума</translation>
    </message>
    <message>
        <source>Multiple calls</source>
        <translation>Несколько звонков</translation>
    </message>
    <message>
        <source>Accept a second incoming call during a call</source>
        <translation>Принимать второй входящий во время разговора</translation>
    </message>
    <message>
        <source>Test call</source>
        <translation>Тестовый вызов</translation>
    </message>
    <message>
        <source>Hear how you sound to others</source>
        <translation>Послушайте, как вас слышат другие</translation>
    </message>
    <message>
        <source>Available once the line is connected</source>
        <translation>Доступен после подключения линии</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>Запуск при входе в систему</translation>
    </message>
    <message>
        <source>Microphone access</source>
        <translation>Доступ к микрофону</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>Разрешено</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Спрашивать</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Запрещено</translation>
    </message>
</context>
<context>
    <name>SoundPlayer</name>
    <message>
        <source>phone-notavailable.wav</source>
        <extracomment>A file of the compiled-in sounds: a language may bring a recording of its own announcement.</extracomment>
        <translation>phone-notavailable_rus.wav</translation>
    </message>
    <message>
        <source>ring.wav</source>
        <extracomment>A file of the compiled-in sounds: keep the name unless the language brings its own.</extracomment>
        <translation>ring.wav</translation>
    </message>
    <message>
        <source>message_iphone_mac.wav</source>
        <extracomment>A file of the compiled-in sounds: keep the name unless the language brings its own.</extracomment>
        <translation>message_iphone_mac.wav</translation>
    </message>
</context>
<context>
    <name>SplashView</name>
    <message>
        <source>Zel Phone</source>
        <translation>Zel Phone</translation>
    </message>
    <message>
        <source>Business phone</source>
        <translation>Бизнес-телефон</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>Запуск</translation>
    </message>
</context>
<context>
    <name>SubscriptionFeeView</name>
    <message>
        <source>Monthly fee</source>
        <translation>Абонентская плата</translation>
    </message>
    <message>
        <source>Total a month</source>
        <translation>Итого в месяц</translation>
    </message>
    <message>
        <source>Charges</source>
        <translation>Начисления</translation>
    </message>
    <message>
        <source>No charges</source>
        <translation>Начислений нет</translation>
    </message>
    <message>
        <source>Nothing is charged for this month.</source>
        <translation>В этом месяце ничего не начислено.</translation>
    </message>
</context>
<context>
    <name>SuccessView</name>
    <message>
        <source>Done</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>SupportView</name>
    <message>
        <source>Call Support</source>
        <translation>Позвонить в поддержку</translation>
    </message>
    <message>
        <source>Call the number
%1
for technical support</source>
        <translation>Позвоните по номеру
%1
в техническую поддержку</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>There was a question?</source>
        <translation>Появился вопрос?</translation>
    </message>
    <message>
        <source>Contact Support</source>
        <translation>Свяжитесь с поддержкой</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Позвонить</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>Нет подключения к интернету</translation>
    </message>
    <message>
        <source>Internet access is required for the support chat to work. Check your connection.</source>
        <translation>Для чата поддержки нужен интернет. Проверьте подключение.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Go to support chat</source>
        <translation>Перейти в чат поддержки</translation>
    </message>
    <message>
        <source>You will be transferred to the telegram support chat, your contract number will be copied to the clipboard.</source>
        <translation>Откроется чат поддержки в Telegram, номер договора будет скопирован в буфер обмена.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>Contact us</source>
        <translation>Связаться с нами</translation>
    </message>
    <message>
        <source>Chat Support</source>
        <translation>Чат поддержки</translation>
    </message>
    <message>
        <source>F.A.Q</source>
        <translation>Вопросы и ответы</translation>
    </message>
    <message>
        <source>Frequently asked questions</source>
        <translation>Частые вопросы</translation>
    </message>
</context>
<context>
    <name>TariffFormatter</name>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
</context>
<context>
    <name>TimeInfo</name>
    <message>
        <source>Average call time</source>
        <translation>Средняя длительность</translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>Total time</source>
        <translation>Общее время</translation>
    </message>
    <message>
        <source>h</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Загрузка...</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>TutorialHintBubble</name>
    <message>
        <source>Got it</source>
        <translation>Понятно</translation>
    </message>
</context>
<context>
    <name>UpdateAvailableView</name>
    <message>
        <source>Time to update!</source>
        <translation>Пора обновиться!</translation>
    </message>
    <message>
        <source>A new version of the program is available with fixes and improvements.</source>
        <translation>Доступна новая версия программы с исправлениями и улучшениями.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Позже</translation>
    </message>
</context>
<context>
    <name>UserAccessPermissionsView</name>
    <message>
        <source>Allowed</source>
        <translation>Разрешено</translation>
    </message>
    <message>
        <source>Denied</source>
        <translation>Запрещено</translation>
    </message>
    <message>
        <source>Asking…</source>
        <translation>Запрос…</translation>
    </message>
    <message>
        <source>Not asked</source>
        <translation>Не запрошено</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Разрешения</translation>
    </message>
    <message>
        <source>The program needs the microphone for calls. The others make it more convenient.</source>
        <translation>Микрофон нужен для звонков. Остальные разрешения делают работу удобнее.</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Доступ</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>To speak during calls</source>
        <translation>Чтобы говорить во время звонков</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Контакты</translation>
    </message>
    <message>
        <source>To show callers&apos; names</source>
        <translation>Чтобы показывать имена звонящих</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>To tell you about incoming calls</source>
        <translation>Чтобы сообщать о входящих звонках</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>To take a profile picture</source>
        <translation>Чтобы сделать фото профиля</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>To choose a profile picture</source>
        <translation>Чтобы выбрать фото профиля</translation>
    </message>
    <message>
        <source>Open system settings</source>
        <translation>Открыть настройки системы</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Геолокация</translation>
    </message>
    <message>
        <source>Needed by the operator to make calls</source>
        <translation>Нужна оператору для звонков</translation>
    </message>
</context>
<context>
    <name>ViewModel::Activation</name>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>We had a problem connecting to the server.

Check your connection and try to connect again.
If it didn’t help, change network or restart the app.</source>
        <translation>Не удалось подключиться к серверу.

Проверьте соединение и попробуйте снова.
Если не поможет, смените сеть или перезапустите программу.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The login you entered is not formatted correctly</source>
        <translation>Логин введен в неверном формате</translation>
    </message>
</context>
<context>
    <name>ViewModel::Analytics</name>
    <message>
        <source>Other calls</source>
        <translation>Прочие звонки</translation>
    </message>
    <message>
        <source>Network connection error. Try again</source>
        <translation>Ошибка соединения с сетью. Повторите попытку</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>минуту</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>минуты</translation>
    </message>
    <message>
        <source>minutes </source>
        <translation>минут</translation>
    </message>
    <message>
        <source>Refresh will be available in %1 </source>
        <translation>Обновление будет доступно через %1 </translation>
    </message>
    <message>
        <source>Failed to get call statistics. Try again</source>
        <translation>Не удалось загрузить статистику звонков. Повторите попытку</translation>
    </message>
    <message>
        <source>Failed to get plot data. Try again</source>
        <translation>Не удалось загрузить данные графика. Повторите попытку</translation>
    </message>
</context>
<context>
    <name>ViewModel::Application</name>
    <message>
        <source>Your saved data could not be opened</source>
        <translation>Не удалось открыть сохраненные данные</translation>
    </message>
    <message>
        <source>Your accounts, call history and settings could not be read, so they were set aside in the program&apos;s folder and the program starts afresh. Sign in again to continue.</source>
        <translation>Не удалось прочитать аккаунты, историю звонков и настройки, поэтому они отложены в папке программы, а программа начинает с чистого листа. Войдите снова, чтобы продолжить.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>You entered wrong login or password. Try again</source>
        <translation>Неверный логин или пароль. Повторите попытку</translation>
    </message>
    <message>
        <source>Signed out</source>
        <translation>Сеанс завершен</translation>
    </message>
    <message>
        <source>The server no longer accepts your session. Sign in again.</source>
        <translation>Сервер больше не принимает ваш сеанс. Войдите снова.</translation>
    </message>
</context>
<context>
    <name>ViewModel::BuyNumber</name>
    <message>
        <source>The phone number is reserved!</source>
        <translation>Номер забронирован!</translation>
    </message>
    <message>
        <source>We have reserved the number
%1
for your account</source>
        <translation>Мы забронировали номер
%1
за вашим аккаунтом</translation>
    </message>
    <message>
        <source>Number will be available within a few minutes</source>
        <translation>Номер станет доступен в течение нескольких минут</translation>
    </message>
</context>
<context>
    <name>ViewModel::CallsHistory</name>
    <message>
        <source>Set save location</source>
        <translation>Куда сохранить запись</translation>
    </message>
</context>
<context>
    <name>ViewModel::ContactProfile</name>
    <message>
        <source>You are trying to call yourself. This operation can not be performed.</source>
        <translation>Вы пытаетесь позвонить самому себе. Такой звонок невозможен.</translation>
    </message>
</context>
<context>
    <name>ViewModel::Contacts</name>
    <message>
        <source>You are trying to call yourself. This operation can not be performed.</source>
        <translation>Вы пытаетесь позвонить самому себе. Такой звонок невозможен.</translation>
    </message>
</context>
<context>
    <name>ViewModel::CurrentCalls</name>
    <message>
        <source>The number is busy</source>
        <translation>Номер занят</translation>
    </message>
    <message>
        <source>The subscriber is not available</source>
        <translation>Абонент недоступен</translation>
    </message>
    <message>
        <source>The subscriber is temporarily unavailable</source>
        <translation>Абонент временно недоступен</translation>
    </message>
    <message>
        <source>The call was declined</source>
        <translation>Звонок отклонен</translation>
    </message>
    <message>
        <source>The connection was lost</source>
        <translation>Соединение прервано</translation>
    </message>
    <message>
        <source>The number is incomplete</source>
        <translation>Номер набран не полностью</translation>
    </message>
    <message>
        <source>The number does not exist</source>
        <translation>Номер не существует</translation>
    </message>
    <message>
        <source>Calls to this number are not allowed</source>
        <translation>Звонки на этот номер запрещены</translation>
    </message>
    <message>
        <source>The line could not sign in to place the call</source>
        <translation>Линия не смогла зарегистрироваться для звонка</translation>
    </message>
    <message>
        <source>The call could not be completed</source>
        <translation>Не удалось выполнить звонок</translation>
    </message>
</context>
<context>
    <name>ViewModel::EditWorkplace</name>
    <message>
        <source>Extension must have 3 to 4 digits</source>
        <translation>Добавочный номер: от 3 до 4 цифр</translation>
    </message>
    <message>
        <source>First digit shoud not be 0</source>
        <translation>Первая цифра не может быть 0</translation>
    </message>
    <message>
        <source>Emergency numbers (101, 102, 103, 104, 112) are not allowed</source>
        <translation>Номера экстренных служб (101, 102, 103, 104, 112) запрещены</translation>
    </message>
</context>
<context>
    <name>ViewModel::History</name>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>You are trying to call yourself. This operation can not be performed.</source>
        <translation>Вы пытаетесь позвонить самому себе. Такой звонок невозможен.</translation>
    </message>
</context>
<context>
    <name>ViewModel::ListDelegateExtension</name>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>You are trying to call yourself. This operation can not be performed.</source>
        <translation>Вы пытаетесь позвонить самому себе. Такой звонок невозможен.</translation>
    </message>
</context>
<context>
    <name>ViewModel::NumberPad</name>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>You are dialing your current number. Try different one.</source>
        <translation>Вы набираете свой номер. Наберите другой.</translation>
    </message>
</context>
<context>
    <name>ViewModel::Profile</name>
    <message>
        <source>No bundle</source>
        <translation>Нет тарифа</translation>
    </message>
</context>
<context>
    <name>ViewModel::Records</name>
    <message>
        <source>Set save location</source>
        <translation>Куда сохранить запись</translation>
    </message>
</context>
<context>
    <name>ViewModel::RecordsFilter</name>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>Входящий</translation>
    </message>
    <message>
        <source>Outgoing</source>
        <translation>Исходящий</translation>
    </message>
    <message>
        <source>Forwarded</source>
        <translation>Переадресованный</translation>
    </message>
</context>
<context>
    <name>ViewModel::Registration</name>
    <message>
        <source>Validation failed. Check the code and try again</source>
        <translation>Проверка не пройдена. Проверьте код и повторите попытку</translation>
    </message>
    <message>
        <source>Error occured. Try again later.</source>
        <translation>Произошла ошибка. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>Network error. Try again later.</source>
        <translation>Ошибка сети. Повторите попытку позже.</translation>
    </message>
    <message>
        <source>The code has expired. We have sent you a new one.</source>
        <translation>Срок действия кода истек. Мы отправили вам новый.</translation>
    </message>
</context>
<context>
    <name>ViewModel::ServiceRecords</name>
    <message>
        <source>Call recording service control is temporarily available only in web portal.&lt;br&gt;&lt;br&gt;Sorry for inconvenience.</source>
        <translation>Управление записью разговоров временно доступно только на веб-портале.&lt;br&gt;&lt;br&gt;Приносим извинения за неудобства.</translation>
    </message>
    <message>
        <source>Service cannot be added during test period</source>
        <translation>Услугу нельзя подключить в тестовый период</translation>
    </message>
    <message>
        <source>Account is not active. Try again later</source>
        <translation>Аккаунт не активен. Повторите попытку позже</translation>
    </message>
    <message>
        <source>Sign the contract to add service</source>
        <translation>Чтобы подключить услугу, подпишите договор</translation>
    </message>
    <message>
        <source>Should be called by Administrator</source>
        <translation>Доступно только администратору</translation>
    </message>
    <message>
        <source>Something went wrong</source>
        <translation>Что-то пошло не так</translation>
    </message>
</context>
<context>
    <name>ViewModel::Services</name>
    <message>
        <source>The transition to the package &apos;%1&apos; will be implemented from %2</source>
        <translation>Переход на тариф «%1» состоится %2</translation>
    </message>
    <message>
        <source>The transition to the package &apos;%1&apos; is scheduled</source>
        <translation>Запланирован переход на тариф «%1»</translation>
    </message>
</context>
<context>
    <name>ViewModel::SettingsVM</name>
    <message>
        <source>%1 dB</source>
        <translation>%1 дБ</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Слабое</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Сильное</translation>
    </message>
</context>
<context>
    <name>ViewModel::WorkplaceRemoval</name>
    <message>
        <source>Something went wrong. Try again later.</source>
        <translation>Что-то пошло не так. Повторите попытку позже.</translation>
    </message>
</context>
<context>
    <name>WebPane</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>The page could not be loaded</source>
        <translation>Не удалось загрузить страницу</translation>
    </message>
    <message>
        <source>The page cannot be shown here</source>
        <translation>Эту страницу нельзя показать здесь</translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation>Проверьте подключение к интернету и повторите попытку.</translation>
    </message>
    <message>
        <source>Web pages do not open in the window while the program runs as root. Open the page in your browser instead.</source>
        <translation>Веб-страницы не открываются в окне, когда программа запущена от имени root. Откройте страницу в браузере.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Open in the browser</source>
        <translation>Открыть в браузере</translation>
    </message>
</context>
<context>
    <name>WheelPickerPopup</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>WorkplaceForm</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>First and last name</source>
        <translation>Имя и фамилия</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Должность</translation>
    </message>
    <message>
        <source>Sales manager, reception...</source>
        <translation>Менеджер по продажам, секретарь...</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Добавочный</translation>
    </message>
    <message>
        <source>3 or 4 digits</source>
        <translation>3 или 4 цифры</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>The colleague signs in with it</source>
        <translation>Коллега будет входить с ним</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Скрыть пароль</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <source>8 to 16 Latin letters, digits and [ ] ! # ( ) + _ { } . -, with a capital letter and a digit.</source>
        <translation>От 8 до 16 латинских букв, цифр и символов [ ] ! # ( ) + _ { } . -, среди них заглавная буква и цифра.</translation>
    </message>
    <message>
        <source>Caller number</source>
        <translation>Номер для исходящих</translation>
    </message>
    <message>
        <source>Not chosen</source>
        <translation>Не выбран</translation>
    </message>
    <message>
        <source>E-mail: %1</source>
        <translation>E-mail: %1</translation>
    </message>
    <message>
        <source>Password: %1</source>
        <translation>Пароль: %1</translation>
    </message>
    <message>
        <source>The server did not accept the changes:</source>
        <translation>Сервер не принял изменения:</translation>
    </message>
</context>
<context>
    <name>WorkplacePlacesNote</name>
    <message>
        <source>Number of available free places: </source>
        <translation>Свободных рабочих мест: </translation>
    </message>
    <message>
        <source>The monthly fee will be increased by: </source>
        <translation>Абонентская плата увеличится на </translation>
    </message>
</context>
<context>
    <name>XmlRpcApi::PayOnlinePlatformPay</name>
    <message>
        <source>Technical problem</source>
        <translation>Техническая проблема</translation>
    </message>
    <message>
        <source>Payment by card is not possible</source>
        <translation>Оплата с помощью данной карты невозможна</translation>
    </message>
    <message>
        <source>Payment declined by the card issuing bank</source>
        <translation>Платеж отклонен банком, выпустившим данную карту</translation>
    </message>
    <message>
        <source>Some error happened</source>
        <translation>Произошла неизвестная ошибка</translation>
    </message>
    <message>
        <source>Payment declined by service</source>
        <translation>Оплата отклонена системой</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Zel Phone</source>
        <translation>Zel Phone</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
</context>
</TS>
